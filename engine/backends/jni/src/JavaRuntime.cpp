#include "gg/jni/JavaRuntime.h"

#include <dlfcn.h>

#include "gg/LoaderError.h"

namespace gg::jni {
const char* JavaRuntime::defaultLibrary() { return GG_JVM_LIBRARY; }

std::optional<JavaRuntime> JavaRuntime::open(const std::string& library, std::string* error) {
    // As the JDK's own launcher loads it: every symbol bound now, and global, so that the
    // runtime's companion libraries (libjava.so and the like) that it loads later bind to it.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        if (error) *error = "cannot load the Java runtime: " + lastLoaderError();
        return std::nullopt;
    }
    JavaRuntime runtime;
    runtime.createJavaVM = reinterpret_cast<CreateJavaVM>(dlsym(handle, "JNI_CreateJavaVM"));
    runtime.getCreatedJavaVMs = reinterpret_cast<GetCreatedJavaVMs>(dlsym(handle, "JNI_GetCreatedJavaVMs"));
    if (!runtime.createJavaVM || !runtime.getCreatedJavaVMs) {
        if (error)
            *error = "cannot load the Java runtime: " + library + " has no JNI_CreateJavaVM and JNI_GetCreatedJavaVMs";
        dlclose(handle);
        return std::nullopt;
    }
    return runtime;
}

}  // namespace gg::jni
