#pragma once
// The host over a real Java machine: the Java host class, reached through the JNI channel. Its
// static methods call back into the native side, which answers as the built-in host does.

#include <memory>
#include <string>

#include "HostBehaviour.h"
#include "gg/jni/JniChannel.h"

namespace host {

/// A host channel into the Java host class of the process's Java machine.
class JvmHost : public gg::HostChannel {
public:
    /// Starts the process's Java machine with classPath (or joins the one already running),
    /// finds the host class className and binds its native methods to this host. Null with a
    /// one-line reason when the machine cannot start or the class is not there.
    static std::unique_ptr<JvmHost> create(HostConfig config, const std::string& className,
                                           const std::string& classPath, std::string* error);
    ~JvmHost() override;
    JvmHost(const JvmHost&) = delete;
    JvmHost& operator=(const JvmHost&) = delete;

    /// Looks the method up in the Java machine; a method the options leave out of the host class
    /// is not found and never looked up.
    bool findStaticMethod(gg::JavaMethodInfo& info) override;
    /// Calls the Java method.
    void callStaticVoid(const gg::JavaMethodInfo& info) override;
    /// Calls the Java method; 1.0 when it throws.
    float callStaticFloat(const gg::JavaMethodInfo& info) override;
    /// Deletes the local class reference.
    void releaseLocalRef(gg::JavaMethodInfo& info) override;

private:
    JvmHost(JavaVM* vm, HostConfig config, std::string className);

    gg::jni::JniChannel channel_;
    HostBehaviour behaviour_;
    std::string className_;
};

}  // namespace host
