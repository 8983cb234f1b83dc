// The calling thread's Java environment: apart from starting a machine, so that a library the
// Java machine loads (the phone's game library) can use the channel without linking libjvm.

#include "gg/jni/JavaMachine.h"

namespace gg::jni {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

/// Detaches the thread it belongs to when that thread ends, if the channel attached it.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local ThreadAttachment t_attachment;

}  // namespace

JNIEnv* JavaMachine::environment(JavaVM* vm) {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    t_attachment.vm = vm;
    return env;
}

}  // namespace gg::jni
