package org.glimmerglow.engine;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The app's view of the game: an OpenGL ES 2 surface whose render thread is the only thread that
 * calls the game library once the surface exists. Touches, the back key, pause / resume and the
 * stop come on the UI thread and are handed to the render thread with queueEvent. The game runs
 * on that render thread, and so do its calls of the activity's static host methods and of the
 * sound player (AndroidSoundPlayer, made here).
 *
 * <p>For an Android app only: it needs the Android SDK and is not compiled by this repository's
 * build (docs/phone.md).
 */
public final class GlimmerglowView extends GLSurfaceView {
    public GlimmerglowView(Context context) {
        super(context);
        setEGLContextClientVersion(2);
        int[] a = GlimmerglowEngine.surfaceAttributes();  // red, green, blue, alpha, depth, stencil
        if (a != null && a.length == 6) setEGLConfigChooser(a[0], a[1], a[2], a[3], a[4], a[5]);
        setPreserveEGLContextOnPause(true);
        // Before the first surface, from the UI thread: after a stop these start a fresh session.
        // A view made while a session runs (the activity made again without finishing) is refused
        // here with a log line, and the game keeps the asset manager and sound player it has.
        GlimmerglowEngine.setAssetManager(context.getAssets());
        GlimmerglowEngine.setSoundPlayer(new AndroidSoundPlayer(context.getAssets()));
        setRenderer(new Renderer() {
            @Override
            public void onSurfaceCreated(GL10 unused, EGLConfig config) { GlimmerglowEngine.surfaceCreated(); }

            @Override
            public void onSurfaceChanged(GL10 unused, int width, int height) {
                GlimmerglowEngine.surfaceChanged(width, height);
            }

            @Override
            // On the render thread System.nanoTime() is the timebase of Choreographer frame times.
            public void onDrawFrame(GL10 unused) { GlimmerglowEngine.drawFrame(System.nanoTime()); }
        });
    }

    @Override
    public boolean onTouchEvent(MotionEvent e) {
        final int index = e.getActionIndex();
        switch (e.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN: {
                final int id = e.getPointerId(index);
                final float x = e.getX(index), y = e.getY(index);
                queueEvent(() -> GlimmerglowEngine.touchBegin(id, x, y));
                break;
            }
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < e.getPointerCount(); ++i) {
                    final int id = e.getPointerId(i);
                    final float x = e.getX(i), y = e.getY(i);
                    queueEvent(() -> GlimmerglowEngine.touchMove(id, x, y));
                }
                break;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP: {
                final int id = e.getPointerId(index);
                final float x = e.getX(index), y = e.getY(index);
                queueEvent(() -> GlimmerglowEngine.touchEnd(id, x, y));
                break;
            }
            case MotionEvent.ACTION_CANCEL:
                for (int i = 0; i < e.getPointerCount(); ++i) {
                    final int id = e.getPointerId(i);
                    final float x = e.getX(i), y = e.getY(i);
                    queueEvent(() -> GlimmerglowEngine.touchCancel(id, x, y));
                }
                break;
            default:
                break;
        }
        return true;
    }

    private boolean stopped = false;

    /**
     * The back key, from the activity's OnBackPressedCallback: the game gets it on the render
     * thread; when it does not take it (no running game), notTaken runs on the UI thread (the
     * activity then does what back does without the game).
     */
    public void backPressed(Runnable notTaken) {
        queueEvent(() -> {
            if (!GlimmerglowEngine.backKey()) post(notTaken);
        });
    }

    /** Call from Activity.onPause: the game goes to the background, then the render thread stops. */
    @Override
    public void onPause() {
        if (!stopped) queueEvent(GlimmerglowEngine::pause);
        super.onPause();
    }

    /** Call from Activity.onResume: the render thread runs again, then the game comes back. */
    @Override
    public void onResume() {
        super.onResume();
        if (!stopped) queueEvent(GlimmerglowEngine::resume);
    }

    /**
     * Ends the game session: call it from Activity.onPause when isFinishing(), before onPause(),
     * so that it runs on the render thread with the GL context still current (queued events run
     * before the thread pauses). A later view in the same process starts a fresh session.
     */
    public void stop() {
        if (stopped) return;
        stopped = true;
        queueEvent(GlimmerglowEngine::stop);
    }
}
