// LeakSanitizer: SDL keeps a little memory from its own start-up (its D-Bus connection, the
// OpenGL driver it loads and unloads) that it never frees. Those stacks run through SDL or
// D-Bus, which only the slow unwinder can follow through; leaks of our own code do not.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\nleak:libdbus-1.so\n"; }
