package org.glimmerglow.engine;

/**
 * The game library's entry points, called by the app's view. The app loads the library first
 * ({@code System.loadLibrary("glimmerglow")}); its {@code JNI_OnLoad} binds these methods and starts
 * the game. Before loading, the app may set the system properties "glimmerglow.store" (the
 * key-value store file), "glimmerglow.language" (the device language, two letters),
 * "glimmerglow.seed" (a fixed random seed), "glimmerglow.trace" (a file for the JSON-lines
 * trace the headless driver writes) and "glimmerglow.clock" ("wall", the default: the game
 * follows the frame times {@link #drawFrame} gets; "virtual": every frame is exactly 1/60 s, as
 * in the headless driver).
 *
 * <p>Once {@link #surfaceCreated} ran on a thread (a view's render thread), every call must come
 * from that thread: a call from another is refused (false) with a log line. Positions are pixels
 * of the surface, origin top-left. Each method answers whether the library ran it.
 */
public final class GlimmerglowEngine {
    private GlimmerglowEngine() {}

    /** The surface the game asks for: red, green, blue, alpha, depth and stencil bits. */
    public static native int[] surfaceAttributes();

    /** The view made its surface and its OpenGL ES 2 context, current on this thread. */
    public static native boolean surfaceCreated();

    /** The surface is width x height pixels. */
    public static native boolean surfaceChanged(int width, int height);

    /**
     * One frame at frameTimeNanos, the platform's frame time in nanoseconds (a Choreographer
     * frame time, or System.nanoTime()): the game ticks the time since its last tick, at most 60
     * times a second, so that 60, 90 and 120 Hz displays run it at the same speed; then the frame
     * is rendered into the surface.
     */
    public static native boolean drawFrame(long frameTimeNanos);

    /** A finger touched the surface. */
    public static native boolean touchBegin(int pointerId, float x, float y);

    /** A finger moved. */
    public static native boolean touchMove(int pointerId, float x, float y);

    /** A finger lifted. */
    public static native boolean touchEnd(int pointerId, float x, float y);

    /** The system took the touch away. */
    public static native boolean touchCancel(int pointerId, float x, float y);

    /**
     * The back key was released. True when the game takes it (in its next frame): every screen
     * answers back, asking the host for its exit dialog where it would leave the game. False
     * (no running game, or in the background): the app does what back does without the game.
     */
    public static native boolean backKey();

    /** The app goes to the background. */
    public static native boolean pause();

    /** The app comes back to the foreground. */
    public static native boolean resume();

    /** Assets are read from this folder (off a phone). */
    public static native boolean setAssetFolder(String folder);

    /** Assets are read through the app's android.content.res.AssetManager. */
    public static native boolean setAssetManager(Object assetManager);

    /**
     * From now on the game's sounds go to this player (null: nowhere). Call it before
     * {@link #surfaceCreated}, which starts the music; a player handed over later gets the music
     * that plays then. A player had before is released.
     */
    public static native boolean setSoundPlayer(SoundPlayer player);

    /**
     * Ends the game session, on the render thread with the context current (the view calls it
     * when the activity finishes): the game's stop, its GL objects deleted, the sound player
     * released, the trace closed. The next call (a new view's setAssetManager or surfaceCreated)
     * starts a fresh session, from the start, on the thread that then makes the surface.
     */
    public static native boolean stop();

    /** Saves the current frame at the design size (768 x 1024) as a PNG file. */
    public static native boolean saveScreenshot(String pngFile);
}
