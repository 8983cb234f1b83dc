#pragma once
// The Java runtime library (libjvm.so), loaded when a Java machine is first asked for instead of
// linked: a program that can start a machine (the player's --host jvm) pays nothing for the
// runtime in the runs that never start one.

#include <jni.h>

#include <optional>
#include <string>

namespace gg::jni {

/// The invocation interface entry points of one loaded Java runtime library.
struct JavaRuntime {
    using CreateJavaVM = jint(JNICALL*)(JavaVM** vm, void** env, void* args);
    using GetCreatedJavaVMs = jint(JNICALL*)(JavaVM** vms, jsize capacity, jsize* count);

    CreateJavaVM createJavaVM = nullptr;
    GetCreatedJavaVMs getCreatedJavaVMs = nullptr;

    /// The runtime library the build was configured with (an absolute path).
    static const char* defaultLibrary();
    /// Loads the runtime library at `library` and looks up both entry points. A runtime once
    /// opened stays loaded for the life of the process (a Java machine cannot be unloaded).
    /// Empty with a one-line reason when the file is missing, is no library or lacks an entry
    /// point (such a library is unloaded again).
    static std::optional<JavaRuntime> open(const std::string& library, std::string* error);
};

}  // namespace gg::jni
