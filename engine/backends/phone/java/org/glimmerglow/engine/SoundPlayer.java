package org.glimmerglow.engine;

/**
 * What plays the game's sounds: the library calls these on the game's thread (the view's render
 * thread) in the order the game asks for them, and none may block. Files are the asset names the
 * game uses ("click.mp3"). Hand the app's player to {@link GlimmerglowEngine#setSoundPlayer}
 * before the surface is made; AndroidSoundPlayer (SoundPool for effects, MediaPlayer for the
 * music) is the ready one. A method that throws is logged once and the game goes on.
 */
public interface SoundPlayer {
    /** The game will play this effect: load it now, so that playing it later starts at once. */
    void preloadEffect(String file);

    /** Plays an effect once or looping; pitch is the playback rate (1 = as recorded), pan -1 (left) to 1 (right), gain 0 to 1. */
    void playEffect(String file, boolean loop, float pitch, float pan, float gain);

    /** Stops every effect that plays. */
    void stopAllEffects();

    /** Starts the background music, replacing any. */
    void playMusic(String file, boolean loop);

    /** Resumes the background music where it was. */
    void resumeMusic();

    /** The music's volume, 0 to 1. */
    void setMusicVolume(float volume);

    /** The volume every effect is played at (times its gain), 0 to 1; also for those playing now. */
    void setEffectsVolume(float volume);

    /** The app went to the background: pause everything that plays. */
    void pause();

    /** The app came back: resume what pause() paused. */
    void resume();

    /** The session stopped: let every sound go. The player is not called again. */
    void release();
}
