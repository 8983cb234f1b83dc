package glimmerglow.phonetest;

import java.util.ArrayList;
import java.util.List;
import org.glimmerglow.engine.SoundPlayer;

/**
 * A sound player for a Java machine without sound: records what the game asks for, each call as
 * the words of its trace line ("sfx click.mp3 false", "volume music 0.5"), and the preloads and
 * lifecycle calls apart.
 */
final class RecordingSoundPlayer implements SoundPlayer {
    private final List<String> sounds = new ArrayList<>();
    private final List<String> all = new ArrayList<>();
    private final Thread owner = Thread.currentThread();
    private boolean offThread = false;

    /** The sound calls, in the trace's words, in order. */
    synchronized List<String> sounds() { return new ArrayList<>(sounds); }

    /** Every call (preload, pause, resume and release too), in order. */
    synchronized List<String> all() { return new ArrayList<>(all); }

    /** Whether a call came on another thread than the one that made the player. */
    synchronized boolean calledOffThread() { return offThread; }

    private synchronized void sound(String words) {
        sounds.add(words);
        other(words);
    }

    private synchronized void other(String words) {
        all.add(words);
        if (Thread.currentThread() != owner) offThread = true;
    }

    @Override public void preloadEffect(String file) { other("preload " + file); }
    @Override public void playEffect(String file, boolean loop, float pitch, float pan, float gain) {
        sound("sfx " + file + " " + loop);
        other("params " + pitch + " " + pan + " " + gain);
    }
    @Override public void stopAllEffects() { sound("sfx_stop_all"); }
    @Override public void playMusic(String file, boolean loop) { sound("music " + file + " " + loop); }
    @Override public void resumeMusic() { sound("music_resume"); }
    @Override public void setMusicVolume(float volume) { sound("volume music " + volume); }
    @Override public void setEffectsVolume(float volume) { sound("volume sfx " + volume); }
    @Override public void pause() { other("pause"); }
    @Override public void resume() { other("resume"); }
    @Override public void release() { other("release"); }
}
