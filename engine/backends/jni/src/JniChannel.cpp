#include "gg/jni/JniChannel.h"

#include "gg/jni/JavaMachine.h"

namespace gg::jni {
namespace {

/// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

void forget(JavaMethodInfo& info) {
    info.env = nullptr;
    info.classRef = nullptr;
    info.methodId = nullptr;
}

/// What the host answers for "no factor of its own".
constexpr float kNoFactor = 1.0f;

}  // namespace

bool JniChannel::findStaticMethod(JavaMethodInfo& info) {
    forget(info);
    JNIEnv* env = JavaMachine::environment(vm_);
    if (!env) return false;

    jclass cls = env->FindClass(info.className.c_str());
    if (clearException(env) || !cls) {  // NoClassDefFoundError, or an initialiser that threw
        if (cls) env->DeleteLocalRef(cls);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, info.methodName.c_str(), info.signature.c_str());
    if (clearException(env) || !method) {  // NoSuchMethodError: no such name or another signature
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classRef = cls;
    info.methodId = method;
    return true;
}

void JniChannel::callStaticVoid(const JavaMethodInfo& info) {
    if (!info.classRef || !info.methodId) return;
    JNIEnv* env = JavaMachine::environment(vm_);
    if (!env) return;
    env->CallStaticVoidMethod(static_cast<jclass>(info.classRef), static_cast<jmethodID>(info.methodId));
    clearException(env);
}

float JniChannel::callStaticFloat(const JavaMethodInfo& info) {
    if (!info.classRef || !info.methodId) return kNoFactor;
    JNIEnv* env = JavaMachine::environment(vm_);
    if (!env) return kNoFactor;
    const jfloat value =
        env->CallStaticFloatMethod(static_cast<jclass>(info.classRef), static_cast<jmethodID>(info.methodId));
    // A throwing method leaves an unspecified value behind (0 in practice, which would squash
    // the screens to nothing): answer as a host without a factor does.
    if (clearException(env)) return kNoFactor;
    return value;
}

void JniChannel::releaseLocalRef(JavaMethodInfo& info) {
    if (info.classRef) {
        if (JNIEnv* env = JavaMachine::environment(vm_)) env->DeleteLocalRef(static_cast<jclass>(info.classRef));
    }
    info.classRef = nullptr;
    info.methodId = nullptr;
}

}  // namespace gg::jni
