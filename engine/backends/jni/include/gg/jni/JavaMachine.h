#pragma once
// The process's one Java machine: started once (a second start in the same process is not
// possible), shared by every channel, and the calling thread's environment.

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace gg::jni {

/// How the Java machine is started.
struct JavaMachineOptions {
    std::vector<std::string> classPath;  ///< folders and jars, searched in this order
    std::vector<std::string> options;    ///< further machine options ("-Xcheck:jni", "-Dkey=value")
    /// Receives the machine's own messages (warnings, checks) instead of standard output; null
    /// leaves them on standard output.
    jint(JNICALL* messages)(FILE* stream, const char* format, va_list args) = nullptr;
};

/// Starts and reaches the process's Java machine.
class JavaMachine {
public:
    JavaMachine() = delete;
    /// The running machine, started now with these options when none runs yet (a machine that
    /// already runs keeps the options it was started with); the first start loads the Java
    /// runtime library (JavaRuntime). Null with a one-line reason.
    static JavaVM* start(const JavaMachineOptions& options, std::string* error);
    /// The machine this process started, or null (also when the runtime was never loaded).
    static JavaVM* running();
    /// The calling thread's environment. A thread that is not yet attached is attached now, and
    /// detached again when it ends. Null when the thread cannot be attached.
    static JNIEnv* environment(JavaVM* vm);
};

}  // namespace gg::jni
