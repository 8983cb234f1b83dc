package glimmerglow.phonetest;

import java.nio.file.Path;

/** What a phone's app does before the game runs: the library's settings, then the load. */
final class PhoneApp {
    private PhoneApp() {}

    /**
     * Sets the system properties the library reads at load (English, seed 1, the trace file, the
     * store file, "" for one in memory, and the clock, "wall" or "virtual"), then loads the test's
     * surface library and the game library by name.
     */
    static void load(Path trace, String store, String clock) {
        System.setProperty("glimmerglow.trace", trace.toString());
        System.setProperty("glimmerglow.store", store);
        System.setProperty("glimmerglow.language", "en");
        System.setProperty("glimmerglow.seed", "1");
        System.setProperty("glimmerglow.clock", clock);
        System.loadLibrary("phone_test_surface");
        System.loadLibrary("glimmerglow");
    }
}
