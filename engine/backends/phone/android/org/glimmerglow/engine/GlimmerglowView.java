package org.glimmerglow.engine;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The app's view of the game: an OpenGL ES 2 surface whose render thread is the only thread that
 * calls the game library once the surface exists. Touches, the back key and pause / resume come
 * on the UI thread and are handed to the render thread with queueEvent.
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
        // Before the first surface, from any thread. A view made again later (a new activity)
        // is refused here with a log line and the game keeps the asset manager it has.
        GlimmerglowEngine.setAssetManager(context.getAssets());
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

    /** The activity's back key (call it from Activity.onBackPressed). */
    public void backPressed() { queueEvent(GlimmerglowEngine::backKey); }

    /** Call from Activity.onPause: the game goes to the background, then the render thread stops. */
    @Override
    public void onPause() {
        queueEvent(GlimmerglowEngine::pause);
        super.onPause();
    }

    /** Call from Activity.onResume: the render thread runs again, then the game comes back. */
    @Override
    public void onResume() {
        super.onResume();
        queueEvent(GlimmerglowEngine::resume);
    }
}
