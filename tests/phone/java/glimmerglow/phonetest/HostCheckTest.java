package glimmerglow.phonetest;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;

/**
 * The library's look at the host class when it is loaded, in Java machines of their own: one
 * whose class path lacks the host class, one whose host class lacks methods. Each missing piece
 * is one log line naming it, and the game goes on (the title menu comes, the back key there
 * asks for the exit dialog, which is skipped).
 *
 * <p>Arguments: OUTPUT_DIR ASSET_DIR LIBRARY_PATH CLASS_PATH_WITHOUT_HOST PARTIAL_HOST_CLASSES
 * HOST_CLASS (slash form).
 */
public final class HostCheckTest {
    private HostCheckTest() {}

    public static void main(String[] args) throws Exception {
        if (args.length == 3 && args[0].equals("--session")) {
            session(args[1], args[2]);
            return;
        }
        if (args.length != 6) {
            System.err.println("usage: HostCheckTest OUTPUT_DIR ASSET_DIR LIBRARY_PATH CLASS_PATH PARTIAL_HOST_CLASSES HOST_CLASS");
            System.exit(2);
        }
        Path out = Path.of(args[0]);
        Files.createDirectories(out);
        String host = args[5];
        List<String> failures = new ArrayList<>();
        String dots = host.replace('/', '.');
        run(out, "no_host", args[1], args[2], args[3], failures,
            List.of("host class " + host + " is missing"), 1);
        List<String> missing = new ArrayList<>();
        for (String m : new String[] {"displayVideoAds", "AppLovin_FullAd", "showChartboost_FULLAD", "extiDialog",
                                      "moreGames", "rateUs", "shareApp"})
            missing.add("host method " + host + "." + m + " ()V is missing");
        run(out, "partial_host", args[1], args[2], args[3] + File.pathSeparator + args[4], failures, missing, 7);
        for (String f : failures) System.err.println("FAILED: " + f);
        if (!failures.isEmpty()) System.exit(1);
        System.out.println("host checks (" + dots + "): passed");
    }

    /** Runs a session in a Java machine of its own and checks its log lines and trace. */
    private static void run(Path out, String name, String assets, String libraryPath, String classPath,
                            List<String> failures, List<String> lines, int hostLines) throws Exception {
        Path log = out.resolve(name + ".log"), trace = out.resolve(name + ".trace");
        Files.deleteIfExists(trace);
        String java = Path.of(System.getProperty("java.home"), "bin", "java").toString();
        Process p = new ProcessBuilder(java, "-Xrs", "-Xcheck:jni", "-Djava.library.path=" + libraryPath,
                                       "-Dglimmerglow.trace=" + trace, "-Dglimmerglow.seed=1", "-Dglimmerglow.clock=virtual", "-cp", classPath,
                                       HostCheckTest.class.getName(), "--session", assets, out.toString())
                        .redirectErrorStream(true).redirectOutput(log.toFile()).start();
        if (!p.waitFor(300, TimeUnit.SECONDS)) {
            p.destroyForcibly();
            failures.add(name + ": the session finished");
            return;
        }
        List<String> said = Files.readAllLines(log, StandardCharsets.UTF_8);
        for (String l : said) if (l.startsWith("glimmerglow: host ")) System.out.println(name + ": " + l);
        if (p.exitValue() != 0) failures.add(name + ": the session ran to its end (exit " + p.exitValue() + ", see " + log + ")");
        for (String line : lines)
            if (said.stream().noneMatch(l -> l.startsWith("glimmerglow: " + line)))
                failures.add(name + ": the log says \"" + line + "\" (see " + log + ")");
        long host = said.stream().filter(l -> l.startsWith("glimmerglow: host ")).count();
        if (host != hostLines) failures.add(name + ": " + hostLines + " log lines on the host, not " + host);
        List<String> t = Files.readAllLines(trace, StandardCharsets.UTF_8);
        if (t.stream().noneMatch(l -> l.contains("\"method\":\"extiDialog\"") && l.contains("\"found\":false")))
            failures.add(name + ": the exit dialog's look-up is traced as not found");
        if (t.stream().noneMatch(l -> l.contains("\"screen\":\"HelloWorld\"")))
            failures.add(name + ": the game reached the title menu");
    }

    /** The child: the game to its title menu and the back key there, on a small surface. */
    private static void session(String assets, String out) {
        System.loadLibrary("phone_test_surface");
        System.loadLibrary("glimmerglow");
        boolean ok = org.glimmerglow.engine.GlimmerglowEngine.setAssetFolder(assets)
                     && OffscreenSurface.create(108, 192) && org.glimmerglow.engine.GlimmerglowEngine.surfaceCreated()
                     && org.glimmerglow.engine.GlimmerglowEngine.surfaceChanged(108, 192);
        long frameTime = 0;  // the virtual clock ticks exact frames whatever the time says
        for (int i = 0; ok && i < 700; ++i) ok = org.glimmerglow.engine.GlimmerglowEngine.drawFrame(frameTime += 16_666_667L);
        ok = ok && org.glimmerglow.engine.GlimmerglowEngine.backKey();
        for (int i = 0; ok && i < 5; ++i) ok = org.glimmerglow.engine.GlimmerglowEngine.drawFrame(frameTime += 16_666_667L);
        System.exit(ok ? 0 : 1);
    }
}
