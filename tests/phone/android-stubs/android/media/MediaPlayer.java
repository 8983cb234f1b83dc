package android.media;
public class MediaPlayer {
    public void setAudioAttributes(AudioAttributes attributes) {}
    public void setDataSource(java.io.FileDescriptor fd, long offset, long length) throws java.io.IOException {}
    public void setLooping(boolean looping) {}
    public void setVolume(float left, float right) {}
    public void prepare() throws java.io.IOException {}
    public void start() {}
    public void pause() {}
    public boolean isPlaying() { return false; }
    public void release() {}
}
