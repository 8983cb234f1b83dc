package android.content;
public class Context {
    public android.content.res.AssetManager getAssets() { return null; }
    public java.io.File getFilesDir() { return null; }
    public String getPackageName() { return null; }
    public void startActivity(Intent intent) {}
}
