#pragma once
// The host channel over the real Java native interface.

#include <jni.h>

#include "gg/JavaInterface.h"

namespace gg::jni {

/// Finds and calls static methods of Java classes in a running Java machine. Every Java
/// exception a look-up or a call raises is cleared before the channel returns.
class JniChannel : public HostChannel {
public:
    /// A channel into vm (not owned; it lives as long as the process).
    explicit JniChannel(JavaVM* vm) : vm_(vm) {}

    /// FindClass by class path, then GetStaticMethodID by name and exact signature. On success
    /// info holds the calling thread's JNIEnv*, a local reference to the class and the method.
    bool findStaticMethod(JavaMethodInfo& info) override;
    /// Calls the method; an exception it throws is cleared.
    void callStaticVoid(const JavaMethodInfo& info) override;
    /// Calls the method; 1.0 (the host has no factor) when it throws or cannot be called.
    float callStaticFloat(const JavaMethodInfo& info) override;
    /// Deletes the local class reference of a look-up.
    void releaseLocalRef(JavaMethodInfo& info) override;

private:
    JavaVM* vm_;
};

}  // namespace gg::jni
