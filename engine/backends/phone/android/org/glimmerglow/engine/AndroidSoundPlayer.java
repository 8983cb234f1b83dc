package org.glimmerglow.engine;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.Handler;
import android.os.HandlerThread;
import android.util.Log;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The game's sounds on Android, from the APK's assets: effects through a SoundPool (loaded when
 * the game first names them, played once loaded), the background music through a MediaPlayer
 * on a thread of its own (preparing a player reads the file, which must not hold up the game's
 * thread). The files must be stored uncompressed in the APK (aapt leaves .mp3 as it is).
 *
 * <p>For an Android app only: it needs the Android SDK and is not compiled by this repository's
 * build (docs/phone.md).
 */
public final class AndroidSoundPlayer implements SoundPlayer {
    private static final String TAG = "glimmerglow";
    private static final int MAX_STREAMS = 8;
    /** Stream ids kept for stopAllEffects and volume changes; older ones have long ended. */
    private static final int KEPT_STREAMS = 64;

    private final AssetManager assets;
    private final SoundPool pool;
    private final HandlerThread musicThread = new HandlerThread("glimmerglow-music");
    private final Handler music;

    // Effects: the game's thread and the pool's load callback, under this object's lock.
    private final Map<String, Integer> soundIds = new HashMap<>();
    private final Set<Integer> loaded = new HashSet<>();
    private final Map<Integer, List<Play>> waiting = new HashMap<>();
    private final List<Stream> streams = new ArrayList<>();
    private final Set<String> reported = new HashSet<>();
    private float effectsVolume = 1f;
    private boolean released = false;

    // Music: the music thread only.
    private MediaPlayer player;
    private float musicVolume = 1f;
    private boolean paused = false;
    private boolean playingBeforePause = false;

    /** An effect asked for before its file was loaded. */
    private static final class Play {
        final boolean loop;
        final float pitch, pan, gain;

        Play(boolean loop, float pitch, float pan, float gain) {
            this.loop = loop;
            this.pitch = pitch;
            this.pan = pan;
            this.gain = gain;
        }
    }

    /** A stream the pool plays, with what its volume is made of. */
    private static final class Stream {
        final int id;
        final float pan, gain;

        Stream(int id, float pan, float gain) {
            this.id = id;
            this.pan = pan;
            this.gain = gain;
        }
    }

    public AndroidSoundPlayer(AssetManager assets) {
        this.assets = assets;
        pool = new SoundPool.Builder()
                   .setMaxStreams(MAX_STREAMS)
                   .setAudioAttributes(new AudioAttributes.Builder()
                                           .setUsage(AudioAttributes.USAGE_GAME)
                                           .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                                           .build())
                   .build();
        pool.setOnLoadCompleteListener((p, soundId, status) -> loadDone(soundId, status == 0));
        musicThread.start();
        music = new Handler(musicThread.getLooper());
    }

    @Override
    public synchronized void preloadEffect(String file) {
        if (released || soundIds.containsKey(file)) return;
        int id = 0;
        try (AssetFileDescriptor fd = assets.openFd(file)) {
            id = pool.load(fd, 1);  // the pool keeps a file descriptor of its own
        } catch (IOException | RuntimeException e) {
            report(file, e);
        }
        soundIds.put(file, id);
    }

    @Override
    public synchronized void playEffect(String file, boolean loop, float pitch, float pan, float gain) {
        if (released) return;
        preloadEffect(file);
        Integer id = soundIds.get(file);
        if (id == null || id == 0) return;  // cannot be read: reported once
        Play play = new Play(loop, pitch, pan, gain);
        if (loaded.contains(id)) start(id, play);
        else waiting.computeIfAbsent(id, k -> new ArrayList<>()).add(play);
    }

    private synchronized void loadDone(int soundId, boolean ok) {
        List<Play> plays = waiting.remove(soundId);
        if (released) return;
        if (!ok) {
            report("sound " + soundId, null);
            return;
        }
        loaded.add(soundId);
        if (plays != null)
            for (Play play : plays) start(soundId, play);
    }

    private void start(int soundId, Play play) {
        float rate = Math.max(0.5f, Math.min(2f, play.pitch));
        int stream = pool.play(soundId, left(play.pan, play.gain), right(play.pan, play.gain), 1, play.loop ? -1 : 0, rate);
        if (stream == 0) return;
        streams.add(new Stream(stream, play.pan, play.gain));
        if (streams.size() > KEPT_STREAMS) streams.remove(0);
    }

    private float left(float pan, float gain) { return effectsVolume * gain * Math.min(1f, 1f - pan); }

    private float right(float pan, float gain) { return effectsVolume * gain * Math.min(1f, 1f + pan); }

    @Override
    public synchronized void stopAllEffects() {
        for (Stream s : streams) pool.stop(s.id);
        streams.clear();
        waiting.clear();
    }

    @Override
    public synchronized void setEffectsVolume(float volume) {
        effectsVolume = Math.max(0f, Math.min(1f, volume));
        for (Stream s : streams) pool.setVolume(s.id, left(s.pan, s.gain), right(s.pan, s.gain));
    }

    @Override
    public void playMusic(String file, boolean loop) {
        music.post(() -> {
            releaseMusic();
            MediaPlayer mp = new MediaPlayer();
            try (AssetFileDescriptor fd = assets.openFd(file)) {
                mp.setAudioAttributes(new AudioAttributes.Builder()
                                          .setUsage(AudioAttributes.USAGE_GAME)
                                          .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                                          .build());
                mp.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
                mp.setLooping(loop);
                mp.setVolume(musicVolume, musicVolume);
                mp.prepare();
            } catch (IOException | RuntimeException e) {
                mp.release();
                synchronized (this) { report(file, e); }
                return;
            }
            player = mp;
            if (paused) playingBeforePause = true;
            else mp.start();
        });
    }

    @Override
    public void resumeMusic() {
        music.post(() -> {
            if (player == null) return;
            if (paused) playingBeforePause = true;
            else if (!player.isPlaying()) player.start();
        });
    }

    @Override
    public void setMusicVolume(float volume) {
        final float v = Math.max(0f, Math.min(1f, volume));
        music.post(() -> {
            musicVolume = v;
            if (player != null) player.setVolume(v, v);
        });
    }

    @Override
    public void pause() {
        pool.autoPause();
        music.post(() -> {
            if (paused) return;
            paused = true;
            playingBeforePause = player != null && player.isPlaying();
            if (playingBeforePause) player.pause();
        });
    }

    @Override
    public void resume() {
        pool.autoResume();
        music.post(() -> {
            if (!paused) return;
            paused = false;
            if (playingBeforePause && player != null) player.start();
            playingBeforePause = false;
        });
    }

    @Override
    public void release() {
        synchronized (this) {
            if (released) return;
            released = true;
            streams.clear();
            waiting.clear();
            pool.release();
        }
        music.post(this::releaseMusic);
        musicThread.quitSafely();
    }

    private void releaseMusic() {
        if (player == null) return;
        player.release();
        player = null;
    }

    /** One log line per file that cannot be played. */
    private void report(String what, Exception e) {
        if (reported.add(what)) Log.w(TAG, "cannot play " + what + (e != null ? ": " + e : ""));
    }
}
