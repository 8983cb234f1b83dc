package android.app;
public class AlertDialog {
    public static class Builder {
        public Builder(android.content.Context context) {}
        public Builder setMessage(CharSequence message) { return this; }
        public Builder setPositiveButton(int textId, android.content.DialogInterface.OnClickListener listener) { return this; }
        public Builder setNegativeButton(int textId, android.content.DialogInterface.OnClickListener listener) { return this; }
        public AlertDialog show() { return new AlertDialog(); }
    }
}
