package glimmerglow.phonetest;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.glimmerglow.engine.GlimmerglowEngine;

/**
 * The phone library on the wall clock, as a phone's view drives it: drawFrame gets the display's
 * frame times, and the game must run at the same speed whatever their rate. The loading screen
 * hands over to the title menu at 10 s of game time; driven at 120 or 90 calls a second of frame
 * time, or at uneven intervals, the title menu must come at 10 s of frame time (within the frame
 * that crosses it), and the game must tick at most 60 times a second.
 *
 * <p>Arguments: OUTPUT_DIR ASSET_DIR MODE, MODE one of 120, 90, uneven. One run per Java machine:
 * the library starts its game once per process.
 */
public final class PhoneClockTest {
    private static final int WIDTH = 216;
    private static final int HEIGHT = 384;
    private static final long SECOND = 1_000_000_000L;
    /** Uneven frame intervals in nanoseconds, used in turn: early, late and dropped frames. */
    private static final long[] UNEVEN = {4_000_000L, 16_700_000L, 9_000_000L, 33_000_000L, 11_100_000L,
                                          50_000_000L, 8_300_000L, 20_000_000L, 15_000_000L, 6_900_000L};
    private static final Pattern SCENE =
        Pattern.compile("^\\{\"t\":([0-9.]+),\"f\":([0-9]+),\"ev\":\"scene\",\"screen\":\"HelloWorld\"\\}$");

    private PhoneClockTest() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            System.err.println("usage: PhoneClockTest OUTPUT_DIR ASSET_DIR 120|90|uneven");
            System.exit(2);
        }
        String mode = args[2];
        Path out = Path.of(args[0]);
        Files.createDirectories(out);
        Path trace = out.resolve("clock-" + mode + ".trace");
        Files.deleteIfExists(trace);
        PhoneApp.load(trace, "", "wall");

        boolean ok = GlimmerglowEngine.setAssetFolder(args[1]) && OffscreenSurface.create(WIDTH, HEIGHT)
                     && GlimmerglowEngine.surfaceCreated() && GlimmerglowEngine.surfaceChanged(WIDTH, HEIGHT);
        if (!ok) fail(mode + ": the surface is made and the game launches");

        // A steady-clock time far from zero, as a phone's is; 10.2 s of frames.
        final long start = 987_654_321_000L;
        long t = start;
        long longest = 0;
        int calls = 0;
        while (t <= start + 10 * SECOND + SECOND / 5) {
            if (!GlimmerglowEngine.drawFrame(t)) fail(mode + ": frame " + calls + " is drawn");
            long step = mode.equals("120") ? SECOND / 120 : mode.equals("90") ? SECOND / 90 : UNEVEN[calls % UNEVEN.length];
            longest = Math.max(longest, step);
            t += step;
            ++calls;
        }

        List<String> lines = Files.readAllLines(trace, StandardCharsets.UTF_8);
        double at = -1;
        long frames = -1;
        for (String line : lines) {
            Matcher m = SCENE.matcher(line);
            if (m.matches()) {
                at = Double.parseDouble(m.group(1));
                frames = Long.parseLong(m.group(2));
                break;
            }
        }
        System.out.printf("clock %s: %d calls over 10.2 s of frame time; the title menu at t = %.3f s, tick %d%n",
                          mode, calls, at, frames);
        if (at < 0) fail(mode + ": the title menu came");
        // The trace's clock is the frame time since the first frame (which is at one 1/60 s frame).
        double slack = longest / 1e9 + 0.002;
        if (at < 10.0 - 0.002 || at > 10.0 + slack)
            fail(mode + ": the title menu at " + at + " s of frame time, not at 10 s (within " + slack + " s)");
        if (frames > 601) fail(mode + ": " + frames + " ticks in 10 s: more than 60 a second");
        System.out.println("phone clock " + mode + ": passed");
    }

    private static void fail(String what) {
        System.err.println("FAILED: " + what);
        System.exit(1);
    }
}
