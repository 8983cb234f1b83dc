package glimmerglow.phonetest;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.concurrent.atomic.AtomicBoolean;
import javax.imageio.ImageIO;
import org.glimmerglow.engine.GlimmerglowEngine;

/**
 * The game library as a phone's app drives it, in a real Java machine: loads libglimmerglow by
 * name, gives it a 1080 x 1920 offscreen surface, plays the loading screen to the title menu,
 * compares the title menu with its golden screenshot, taps play in surface pixels, reaches the
 * activity select, pauses and resumes, goes back to the title menu and asks the host for its
 * exit dialog with the back key. Then the headless driver plays the same session from the
 * equivalent script (design points = pixels * 768 / 1080 across, 1024 / 1920 down from the
 * top) and the two traces must be equal line by line.
 *
 * <p>Arguments: OUTPUT_DIR ASSET_DIR GOLDEN_PNG DRIVER_EXECUTABLE.
 */
public final class PhoneSessionTest {
    private static final int WIDTH = 1080;
    private static final int HEIGHT = 1920;
    /** The per-pixel tolerance of the screenshot tests (tests/screenshots/ImageCompare.h). */
    private static final int CHANNEL_TOLERANCE = 8;
    private static final double FRACTION_TOLERANCE = 0.005;

    private final List<String> failures = new ArrayList<>();
    /** The driver script doing what the session did, one command a line. */
    private final StringBuilder script = new StringBuilder();
    /** The app's sound player. */
    private final RecordingSoundPlayer sound = new RecordingSoundPlayer();

    /** The frame time handed to the next drawFrame: the virtual clock ignores it. */
    private static long frameTime = 1_000_000_000L;

    private PhoneSessionTest() {}

    private static long nextFrameTime() {
        frameTime += 16_666_667L;
        return frameTime;
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 4) {
            System.err.println("usage: PhoneSessionTest OUTPUT_DIR ASSET_DIR GOLDEN_PNG DRIVER");
            System.exit(2);
        }
        PhoneSessionTest test = new PhoneSessionTest();
        test.run(Path.of(args[0]), args[1], Path.of(args[2]), args[3]);
        if (!test.failures.isEmpty()) {
            for (String f : test.failures) System.err.println("FAILED: " + f);
            System.exit(1);
        }
        System.out.println("phone session: passed");
    }

    private void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    private void run(Path out, String assets, Path golden, String driver) throws Exception {
        Files.createDirectories(out);
        Path phoneTrace = out.resolve("phone.trace");
        Path phoneStore = out.resolve("phone.store");
        Files.deleteIfExists(phoneTrace);
        deleteStore(phoneStore);

        // What the app sets before it loads the library; exact 1/60 s frames, as the driver runs
        // them (PhoneClockTest drives the wall clock).
        PhoneApp.load(phoneTrace, phoneStore.toString(), "virtual");

        check(Arrays.equals(GlimmerglowEngine.surfaceAttributes(), new int[] {8, 8, 8, 8, 24, 8}),
              "surface attributes are 8/8/8/8 colour, 24 depth, 8 stencil: "
                  + Arrays.toString(GlimmerglowEngine.surfaceAttributes()));
        check(!GlimmerglowEngine.drawFrame(nextFrameTime()), "a frame before the surface exists is refused");
        check(GlimmerglowEngine.setAssetFolder(assets), "the asset folder is taken");
        check(GlimmerglowEngine.setSoundPlayer(sound), "the sound player is taken");

        // The view's render thread: this one.
        check(OffscreenSurface.create(WIDTH, HEIGHT), "the offscreen surface is made");
        check(GlimmerglowEngine.surfaceCreated(), "the surface is taken and the game launches");
        check(GlimmerglowEngine.surfaceChanged(WIDTH, HEIGHT), "the surface size is taken");
        check(!GlimmerglowEngine.surfaceChanged(0, HEIGHT), "an empty surface size is refused");
        checkRefusedOnAnotherThread();

        frames(720);  // the loading screen hands over to the title menu at 10 s
        Path shot = out.resolve("main_menu.png");
        check(GlimmerglowEngine.saveScreenshot(shot.toString()), "the screenshot is saved");
        compareWithGolden(shot, golden, out.resolve("main_menu.diff.png"));
        Path surface = out.resolve("main_menu.surface.png");
        check(OffscreenSurface.saveSurface(surface.toString()), "the surface is saved");
        compareSurfaceWithScreenshot(surface, shot);

        tapWithSecondFinger(956.25f, 1207.5f);  // play, at design (680, 380)
        frames(120);
        background();
        frames(60);  // no frame runs in the background; the clock goes on
        foreground();
        key();  // back to the title menu
        frames(60);
        tapWithSecondFinger(984.375f, 1638.75f);  // the settings gear, at design (700, 150): its sound
        frames(60);
        key();  // the title menu asks the host for its exit dialog
        frames(60);

        check(Arrays.equals(OffscreenSurface.hostCalls(), new String[] {"AppLovin_FullAd", "extiDialog"}),
              "the host class's AppLovin_FullAd (play) and extiDialog (back on the title menu) were called: "
                  + Arrays.toString(OffscreenSurface.hostCalls()));

        List<String> phone = Files.readAllLines(phoneTrace, StandardCharsets.UTF_8);
        check(phone.stream().anyMatch(l -> l.contains("\"ev\":\"scene\",\"screen\":\"level_screen\"")),
              "the session reached the activity select");
        compareWithDriver(phone, out, assets, driver);
        checkSounds(phone);

        // Beyond what the driver can say.
        checkFingerCancelledByPause(phoneTrace);
        checkNewContext(out);
        checkCallBackFromHost(phoneTrace);
        checkStopAndSecondSession(out, assets, phoneTrace);
    }

    /**
     * A host method that calls the engine class back on the same thread, from inside the call
     * that reached it (pause() while an advertisement opens): a call without an answer runs once
     * the outer call is done, one with an answer is refused; neither hangs the thread.
     */
    private void checkCallBackFromHost(Path trace) throws IOException {
        Thread watchdog = new Thread(() -> {
            try {
                Thread.sleep(60_000);
            } catch (InterruptedException e) {
                return;
            }
            System.err.println("FAILED: a call back from inside a host method hangs the library");
            Runtime.getRuntime().halt(1);
        });
        watchdog.setDaemon(true);
        watchdog.start();
        int seen = Files.readAllLines(trace, StandardCharsets.UTF_8).size();
        for (String callBack : new String[] {"pause", "surfaceCreated"}) {
            OffscreenSurface.callBackFromHost(callBack);
            GlimmerglowEngine.backKey();  // on the title menu: the host's exit dialog
            for (int i = 0; i < 3; ++i) GlimmerglowEngine.drawFrame(nextFrameTime());
            OffscreenSurface.callBackFromHost("");
            GlimmerglowEngine.resume();
            GlimmerglowEngine.drawFrame(nextFrameTime());
        }
        watchdog.interrupt();
        check(Arrays.equals(OffscreenSurface.callBackAnswers(), new String[] {"pause true", "surfaceCreated false"}),
              "a pause from inside a host call is taken, a surfaceCreated refused: "
                  + Arrays.toString(OffscreenSurface.callBackAnswers()));
        List<String> lines = Files.readAllLines(trace, StandardCharsets.UTF_8);
        long stops = lines.subList(seen, lines.size()).stream()
                         .filter(l -> l.contains("\"ev\":\"animation\",\"running\":false")).count();
        check(stops == 1, "the pause called back from inside the host call ran after it: " + stops + " stops");
    }

    /**
     * stop() ends the session (the sound player released, later calls refused); the next view's
     * calls start a fresh one in the same process, from the loading screen, and its trace follows the first one's in the file.
     */
    private void checkStopAndSecondSession(Path out, String assets, Path trace) throws IOException {
        check(!backKeyInBackground(), "the back key is not taken while the app is in the background");
        int firstLines = Files.readAllLines(trace, StandardCharsets.UTF_8).size();
        check(GlimmerglowEngine.stop(), "stop is taken");
        check(sound.all().get(sound.all().size() - 1).equals("release"), "stop released the sound player: " + sound.all());
        check(!GlimmerglowEngine.drawFrame(nextFrameTime()), "a frame after the stop is refused");
        check(!GlimmerglowEngine.backKey(), "the back key after the stop is refused");

        RecordingSoundPlayer second = new RecordingSoundPlayer();
        check(GlimmerglowEngine.setAssetFolder(assets), "a new view's asset folder starts a fresh session");
        check(OffscreenSurface.create(WIDTH, HEIGHT), "the new view's surface is made");
        check(GlimmerglowEngine.surfaceCreated(), "the new session launches on the new surface");
        // Handed over after the launch started the music: it gets the volumes and the music.
        check(GlimmerglowEngine.setSoundPlayer(second), "the new session takes a sound player late");
        check(GlimmerglowEngine.surfaceChanged(WIDTH, HEIGHT), "the new surface size is taken");
        for (int i = 0; i < 700; ++i) GlimmerglowEngine.drawFrame(nextFrameTime());
        check(GlimmerglowEngine.backKey(), "the new session takes the back key");
        for (int i = 0; i < 5; ++i) GlimmerglowEngine.drawFrame(nextFrameTime());
        check(GlimmerglowEngine.stop(), "the second session stops");

        List<String> lines = Files.readAllLines(trace, StandardCharsets.UTF_8);
        List<String> after = lines.subList(Math.min(firstLines, lines.size()), lines.size());
        String start = after.isEmpty() ? "" : after.get(0);
        check(start.startsWith("{\"t\":0.000,\"f\":0,"), "the second session's trace starts at 0 after the first's: " + start);
        check(after.stream().anyMatch(l -> l.contains("\"screen\":\"Loading_Screen\"")), "the second session starts with the loading screen");
        check(after.stream().anyMatch(l -> l.contains("\"screen\":\"HelloWorld\"")), "the second session reaches the title menu");
        check(second.sounds().size() > 3
                  && second.sounds().subList(0, 3).equals(List.of("volume sfx 1.0", "volume music 0.5", "music gala_mainsound.mp3 true")),
              "a player handed over after the launch gets the volumes and the music set before it: " + second.sounds());
        check(Arrays.asList(OffscreenSurface.hostCalls()).lastIndexOf("extiDialog") > 1,
              "the second session's back key asked the host for its exit dialog: " + Arrays.toString(OffscreenSurface.hostCalls()));
        System.out.println("stop and a second session: " + (lines.size() - firstLines) + " trace lines after the first session's "
                           + firstLines);
    }

    /** backKey's answer while the app is in the background (it comes back afterwards). */
    private boolean backKeyInBackground() {
        GlimmerglowEngine.pause();
        boolean taken = GlimmerglowEngine.backKey();
        GlimmerglowEngine.resume();
        GlimmerglowEngine.drawFrame(nextFrameTime());
        return taken;
    }

    /**
     * The sound player was asked for exactly the sounds of the trace, in its order, on the game's
     * thread; each effect was preloaded before it first played, and the player paused and resumed
     * with the app.
     */
    private void checkSounds(List<String> trace) {
        List<String> expected = new ArrayList<>();
        Pattern line = Pattern.compile("\"ev\":\"(sfx|sfx_stop_all|music|music_resume|volume)\"(.*)}$");
        Pattern file = Pattern.compile("\"file\":\"([^\"]*)\",\"loop\":(true|false)");
        Pattern volume = Pattern.compile("\"which\":\"(music|sfx)\",\"v\":([-0-9.e]+)");
        for (String l : trace) {
            Matcher m = line.matcher(l);
            if (!m.find()) continue;
            String ev = m.group(1), rest = m.group(2);
            Matcher f = file.matcher(rest), v = volume.matcher(rest);
            if (f.find()) expected.add(ev + " " + f.group(1) + " " + f.group(2));
            else if (v.find()) expected.add(ev + " " + v.group(1) + " " + Float.parseFloat(v.group(2)));
            else expected.add(ev);
        }
        List<String> asked = sound.sounds();
        long effects = expected.stream().filter(w -> w.startsWith("sfx ")).count();
        System.out.println("sound player: " + asked.size() + " calls (" + effects + " effects) against "
                           + expected.size() + " sound lines of the trace");
        check(effects > 0, "the session played effects");
        check(asked.equals(expected), "the sound player was asked for the trace's sounds in order:\n  player: " + asked
                                          + "\n  trace:  " + expected);
        check(!sound.calledOffThread(), "every sound call came on the game's thread");
        List<String> all = sound.all();
        for (String w : asked) {
            if (!w.startsWith("sfx ")) continue;
            String f = w.split(" ")[1];
            int preload = all.indexOf("preload " + f), play = all.indexOf(w);
            check(preload >= 0 && preload < play, f + " was preloaded before it first played");
        }
        check(all.contains("pause") && all.indexOf("pause") < all.indexOf("resume"),
              "the sound player paused and resumed with the app: " + all);
    }

    /** A finger held while the app goes to the background is cancelled, and its lift ignored. */
    private void checkFingerCancelledByPause(Path trace) throws IOException {
        int seen = Files.readAllLines(trace, StandardCharsets.UTF_8).size();
        GlimmerglowEngine.touchBegin(3, 540f, 960f);
        GlimmerglowEngine.drawFrame(nextFrameTime());
        GlimmerglowEngine.pause();
        for (int i = 0; i < 3; ++i) GlimmerglowEngine.drawFrame(nextFrameTime());
        GlimmerglowEngine.resume();
        GlimmerglowEngine.drawFrame(nextFrameTime());
        GlimmerglowEngine.touchEnd(3, 540f, 960f);
        GlimmerglowEngine.drawFrame(nextFrameTime());
        List<String> lines = Files.readAllLines(trace, StandardCharsets.UTF_8);
        List<String> touches = new ArrayList<>();
        for (String l : lines.subList(seen, lines.size()))
            if (l.contains("\"ev\":\"touch\"")) touches.add(l.replaceAll("^.*\"phase\":\"([a-z]+)\".*\"delivered\":(true|false).*$", "$1 $2"));
        check(touches.equals(List.of("down true", "cancel true")),
              "a finger held over a pause is cancelled when the game runs again, and its lift ignored: " + touches);
    }

    /** The view made a new context (the old one was lost): the game draws on with new textures. */
    private void checkNewContext(Path out) throws IOException {
        check(OffscreenSurface.create(WIDTH, HEIGHT), "a second offscreen surface is made");
        check(GlimmerglowEngine.surfaceCreated(), "the new surface is taken");
        check(GlimmerglowEngine.surfaceChanged(WIDTH, HEIGHT), "the new surface size is taken");
        check(GlimmerglowEngine.drawFrame(nextFrameTime()), "a frame is drawn on the new context");
        Path shot = out.resolve("new_context.png"), surface = out.resolve("new_context.surface.png");
        check(GlimmerglowEngine.saveScreenshot(shot.toString()), "a screenshot is saved on the new context");
        check(OffscreenSurface.saveSurface(surface.toString()), "the new surface is saved");
        compareSurfaceWithScreenshot(surface, shot);
        // Its log line gives the reason (the test's FAIL_REGULAR_EXPRESSION catches one without).
        check(!GlimmerglowEngine.saveScreenshot(out.resolve("no-such-folder/shot.png").toString()),
              "a screenshot that cannot be written is refused");
    }

    // --- steps: each does it on the library and writes the driver's command for it ---

    private void frames(int n) {
        for (int i = 0; i < n; ++i) check(GlimmerglowEngine.drawFrame(nextFrameTime()), "frame " + i + " is drawn");
        script.append("frames ").append(n).append('\n');
    }

    private static float designX(float px) { return px * 768f / WIDTH; }
    private static float designY(float py) { return 1024f - py * 1024f / HEIGHT; }

    /** A tap of the first finger while a second finger comes and goes: the second is ignored. */
    private void tapWithSecondFinger(float x, float y) {
        check(GlimmerglowEngine.touchBegin(0, x, y), "the finger goes down");
        check(GlimmerglowEngine.touchBegin(1, 100f, 100f), "a second finger is taken (and ignored)");
        check(GlimmerglowEngine.drawFrame(nextFrameTime()), "the down frame is drawn");
        check(GlimmerglowEngine.touchMove(1, 120f, 130f), "the second finger moves");
        check(GlimmerglowEngine.touchEnd(1, 120f, 130f), "the second finger lifts");
        check(GlimmerglowEngine.touchEnd(0, x, y), "the finger lifts");
        check(GlimmerglowEngine.drawFrame(nextFrameTime()), "the up frame is drawn");
        script.append("tap ").append(designX(x)).append(' ').append(designY(y)).append('\n');
    }

    private void background() {
        check(GlimmerglowEngine.pause(), "pause is taken");
        script.append("background\n");
    }

    private void foreground() {
        check(GlimmerglowEngine.resume(), "resume is taken");
        script.append("foreground\n");
    }

    private void key() {
        check(GlimmerglowEngine.backKey(), "the back key is taken");
        check(GlimmerglowEngine.drawFrame(nextFrameTime()), "the key frame is drawn");
        script.append("key back\n");
    }

    // --- checks ---

    private void checkRefusedOnAnotherThread() throws InterruptedException {
        AtomicBoolean drawn = new AtomicBoolean(true), touched = new AtomicBoolean(true), paused = new AtomicBoolean(true);
        Thread other = new Thread(() -> {
            drawn.set(GlimmerglowEngine.drawFrame(nextFrameTime()));
            touched.set(GlimmerglowEngine.touchBegin(0, 10f, 10f));
            paused.set(GlimmerglowEngine.pause());
        });
        other.start();
        other.join();
        check(!drawn.get() && !touched.get() && !paused.get(),
              "calls from another thread than the surface's are refused");
    }

    private void compareWithGolden(Path shot, Path golden, Path diffOut) throws IOException {
        BufferedImage actual = ImageIO.read(shot.toFile());
        BufferedImage expected = ImageIO.read(golden.toFile());
        if (actual == null || expected == null) {
            check(false, "the screenshot and the golden can be read");
            return;
        }
        if (actual.getWidth() != expected.getWidth() || actual.getHeight() != expected.getHeight()) {
            check(false, "the screenshot is " + actual.getWidth() + " x " + actual.getHeight() + ", the golden "
                             + expected.getWidth() + " x " + expected.getHeight());
            return;
        }
        long differing = 0;
        int worst = 0;
        BufferedImage diff = new BufferedImage(actual.getWidth(), actual.getHeight(), BufferedImage.TYPE_INT_ARGB);
        for (int y = 0; y < actual.getHeight(); ++y) {
            for (int x = 0; x < actual.getWidth(); ++x) {
                int a = actual.getRGB(x, y), e = expected.getRGB(x, y);
                int most = 0;
                for (int shift = 0; shift < 32; shift += 8)
                    most = Math.max(most, Math.abs(((a >>> shift) & 0xff) - ((e >>> shift) & 0xff)));
                worst = Math.max(worst, most);
                boolean differs = most > CHANNEL_TOLERANCE;
                if (differs) ++differing;
                int grey = ((e & 0xff) + ((e >> 8) & 0xff) + ((e >> 16) & 0xff)) / 6;
                diff.setRGB(x, y, differs ? 0xffff0000 : 0xff000000 | grey << 16 | grey << 8 | grey);
            }
        }
        long total = (long) actual.getWidth() * actual.getHeight();
        boolean matches = differing <= FRACTION_TOLERANCE * total;
        if (!matches) ImageIO.write(diff, "png", diffOut.toFile());
        check(matches, "the title menu matches its golden: " + differing + " of " + total
                           + " pixels differ (largest channel difference " + worst + "); see " + diffOut);
    }

    /**
     * The frame drawn into the 1080 x 1920 surface is the screenshot's picture stretched over it:
     * sampled back at each design pixel, nearly every pixel is close (edges are sampled apart).
     */
    private void compareSurfaceWithScreenshot(Path surfaceFile, Path shotFile) throws IOException {
        BufferedImage surface = ImageIO.read(surfaceFile.toFile());
        BufferedImage shot = ImageIO.read(shotFile.toFile());
        if (surface == null || shot == null || surface.getWidth() != WIDTH || surface.getHeight() != HEIGHT) {
            check(false, "the surface is " + WIDTH + " x " + HEIGHT + " pixels");
            return;
        }
        long far = 0, dark = 0;
        for (int y = 0; y < shot.getHeight(); ++y) {
            for (int x = 0; x < shot.getWidth(); ++x) {
                int sx = (int) ((x + 0.5) * WIDTH / shot.getWidth()), sy = (int) ((y + 0.5) * HEIGHT / shot.getHeight());
                int a = surface.getRGB(sx, sy), e = shot.getRGB(x, y);
                int most = 0;
                for (int shift = 0; shift < 24; shift += 8)
                    most = Math.max(most, Math.abs(((a >>> shift) & 0xff) - ((e >>> shift) & 0xff)));
                if (most > 48) ++far;
                if ((e & 0xffffff) == 0) ++dark;
            }
        }
        long total = (long) shot.getWidth() * shot.getHeight();
        check(dark < total / 10, "the screenshot " + shotFile + " shows a picture: " + dark + " black pixels");
        System.out.println("surface against screenshot: " + far + " of " + total + " pixels far apart");
        check(far <= total / 50, "the surface shows the title menu: " + far + " of " + total + " pixels far from the screenshot");
    }

    /** A store file and its backup, as on a first start (the backup of a missing file is read). */
    private static void deleteStore(Path store) throws IOException {
        Files.deleteIfExists(store);
        Files.deleteIfExists(Path.of(store + ".bak"));
    }

    private void compareWithDriver(List<String> phone, Path out, String assets, String driver) throws Exception {
        Path scriptFile = out.resolve("phone.script");
        Path driverTrace = out.resolve("driver.trace");
        Path driverStore = out.resolve("driver.store");
        Files.writeString(scriptFile, script.toString(), StandardCharsets.UTF_8);
        Files.deleteIfExists(driverTrace);
        deleteStore(driverStore);
        Process p = new ProcessBuilder(driver, "--headless", "--window", WIDTH + "x" + HEIGHT, "--seed", "1",
                                       "--language", "en", "--assets", assets, "--store", driverStore.toString(),
                                       "--trace", driverTrace.toString(), "--script", scriptFile.toString())
                        .redirectErrorStream(true)
                        .redirectOutput(out.resolve("driver.out").toFile())
                        .start();
        if (!p.waitFor(300, TimeUnit.SECONDS)) {
            p.destroyForcibly();
            check(false, "the driver finished");
            return;
        }
        check(p.exitValue() == 0, "the driver ran the script (exit " + p.exitValue() + ", see " + out.resolve("driver.out") + ")");
        List<String> reference = Files.readAllLines(driverTrace, StandardCharsets.UTF_8);
        int n = Math.min(phone.size(), reference.size());
        for (int i = 0; i < n; ++i) {
            if (!phone.get(i).equals(reference.get(i))) {
                check(false, "trace line " + (i + 1) + " differs:\n  phone:  " + phone.get(i) + "\n  driver: " + reference.get(i));
                return;
            }
        }
        check(phone.size() == reference.size(), "the phone's trace has " + phone.size() + " lines, the driver's "
                                                     + reference.size());
    }
}
