#pragma once
// The Java-interface utility: finds a static method of a host class by class path, method name
// and signature, and calls it. Two channels implement it: the real Java native interface and
// a built-in host that answers the same names in-process.

#include <cstddef>
#include <memory>
#include <string>

namespace gg {

class Trace;

/// What a look-up yields: enough to call the method. The handles are the channel's own
/// (JNIEnv*, jclass, jmethodID for the real Java native interface).
struct JavaMethodInfo {
    void* env = nullptr;
    void* classRef = nullptr;
    void* methodId = nullptr;
    std::string className;   ///< slash form, e.g. "org/example/AppActivity"
    std::string methodName;
    std::string signature;   ///< e.g. "()F"
};

/// One static method of the host class: its name and JNI signature.
struct HostMethodName {
    const char* name;
    const char* signature;
};

/// The host class the game calls and every static method it calls there.
struct HostContract {
    const char* className;  ///< slash form
    const HostMethodName* methods;
    size_t count;
};

/// The game's host contract, defined by the game (its bridge) as it defines nativeStart: a
/// platform checks it against the real host class when the library is loaded.
[[nodiscard]] HostContract hostContract();

/// A channel to the host. Implementations leave no pending Java exception behind.
class HostChannel {
public:
    virtual ~HostChannel() = default;
    /// Finds a static method with exactly this name and signature; fills env, classRef and
    /// methodId and returns true when found. A method of the same name with another signature
    /// is not found.
    virtual bool findStaticMethod(JavaMethodInfo& info) = 0;
    virtual void callStaticVoid(const JavaMethodInfo& info) = 0;
    virtual float callStaticFloat(const JavaMethodInfo& info) = 0;
    /// Releases the local class reference of a look-up.
    virtual void releaseLocalRef(JavaMethodInfo& info) = 0;
};

/// A channel that knows no host: every look-up fails.
class NoHostChannel : public HostChannel {
public:
    bool findStaticMethod(JavaMethodInfo&) override { return false; }
    void callStaticVoid(const JavaMethodInfo&) override {}
    float callStaticFloat(const JavaMethodInfo&) override { return 0.0f; }
    void releaseLocalRef(JavaMethodInfo&) override {}
};

/// The engine's front to the host channel. Every call is reported to the trace as a "host"
/// event: class, method, sig, found, and result for a value.
class JavaInterface {
public:
    JavaInterface(std::unique_ptr<HostChannel> channel, Trace& trace);
    ~JavaInterface();

    /// Looks up a static method; true when found. A method that is not found is reported now.
    bool getStaticMethodInfo(JavaMethodInfo& info, const char* className, const char* methodName,
                             const char* signature);
    /// Calls a found void method (reported).
    void callStaticVoidMethod(const JavaMethodInfo& info);
    /// Calls a found float method (reported with its result).
    float callStaticFloatMethod(const JavaMethodInfo& info);
    /// Releases the local class reference of a look-up.
    void deleteLocalRef(JavaMethodInfo& info);
    [[nodiscard]] HostChannel& channel() { return *channel_; }

private:
    std::unique_ptr<HostChannel> channel_;
    Trace& trace_;
};

}  // namespace gg
