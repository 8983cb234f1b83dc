package glimmerglow.phonetest;

/**
 * What the phone's view would give the game library, made in the test's own native library: an
 * offscreen OpenGL ES 2 surface current on the calling thread, and a record of the host
 * activity's methods the game called.
 */
final class OffscreenSurface {
    private OffscreenSurface() {}

    /** Makes a width x height surface and its context current on this thread. */
    static native boolean create(int width, int height);

    /** Saves what the surface shows now as a PNG file. */
    static native boolean saveSurface(String pngFile);

    /** The host's void methods the game called, in order. */
    static native String[] hostCalls();

    /**
     * From now on each of the host's void methods calls the engine class's static method
     * (no arguments, a boolean answer) back, from inside the call that reached the host; "" none.
     */
    static native void callBackFromHost(String engineMethod);

    /** What each call back answered, in order: "NAME true" or "NAME false". */
    static native String[] callBackAnswers();
}
