/*
 * Turns a host kind into a channel the caller owns, with the Java host available just in builds
 * that include it.
 */
#include "HostFactory.h"

#include "BuiltinHost.h"
#if GG_HOST_HAS_JVM
#include "JvmHost.h"
#endif

namespace host {

std::unique_ptr<gg::HostChannel> makeHost(HostKind kind, const HostConfig& config, std::string* error) {
    switch (kind) {
        case HostKind::Builtin: return std::make_unique<BuiltinHost>(config, GG_HOST_CLASS_NAME);
        case HostKind::Jvm:
#if GG_HOST_HAS_JVM
            // A null result passes through with the reason create gave.
            return JvmHost::create(config, GG_HOST_CLASS_NAME, GG_HOST_CLASS_PATH, error);
#else
            if (error) *error = "this build has no Java host (configured with GG_JVM=OFF)";
            return nullptr;
#endif
    }
    // Reached by a value outside the enumerators.
    if (error) *error = "unknown host kind";
    return nullptr;
}

}  // namespace host
