#pragma once
// The built-in host: answers the host class's static methods in-process, with the same class
// path, names and signatures as the Java host class.

#include <string>

#include "HostBehaviour.h"
#include "gg/JavaInterface.h"

namespace host {

/// A host channel that knows one class, the host activity, and the methods of kHostMethods.
class BuiltinHost : public gg::HostChannel {
public:
    /// A host whose class has the path className (slash form).
    BuiltinHost(HostConfig config, std::string className)
        : behaviour_(std::move(config)), className_(std::move(className)) {}

    /// Found when the class path, the name and the exact signature match a method it has.
    bool findStaticMethod(gg::JavaMethodInfo& info) override;
    /// Shows the method's notice or the exit confirmation.
    void callStaticVoid(const gg::JavaMethodInfo& info) override;
    /// The answer of "getScaleLevel".
    float callStaticFloat(const gg::JavaMethodInfo& info) override;
    /// Forgets the look-up.
    void releaseLocalRef(gg::JavaMethodInfo& info) override;

private:
    HostBehaviour behaviour_;
    std::string className_;
};

}  // namespace host
