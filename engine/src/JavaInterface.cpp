/*
 * Passes calls to static Java methods on to a host channel and records them as trace events. A
 * caller fills a JavaMethodInfo with getStaticMethodInfo(), calls through it, then hands it to
 * deleteLocalRef(). A failed lookup is traced at once, a successful one only when the method is
 * called.
 */
#include "gg/JavaInterface.h"

#include "gg/Trace.h"

namespace gg {

namespace {

TraceEvent hostEvent(const JavaMethodInfo& info, bool found) {
    TraceEvent e{"host", {}};
    e.add("class", info.className).add("method", info.methodName).add("sig", info.signature).add("found", found);
    return e;
}

}  // namespace

// A null channel is replaced by a NoHostChannel, so the other methods use channel_ without a
// check.
JavaInterface::JavaInterface(std::unique_ptr<HostChannel> channel, Trace& trace)
    : channel_(channel ? std::move(channel) : std::make_unique<NoHostChannel>()), trace_(trace) {}

JavaInterface::~JavaInterface() = default;

bool JavaInterface::getStaticMethodInfo(JavaMethodInfo& info, const char* className, const char* methodName,
                                        const char* signature) {
    info = JavaMethodInfo{};
    info.className = className ? className : "";
    info.methodName = methodName ? methodName : "";
    info.signature = signature ? signature : "";
    const bool found = channel_->findStaticMethod(info);
    if (!found) trace_.emit(hostEvent(info, false));
    return found;
}

void JavaInterface::callStaticVoidMethod(const JavaMethodInfo& info) {
    // Reported before the call, so that what the host does in the call follows it in the trace.
    trace_.emit(hostEvent(info, true));
    channel_->callStaticVoid(info);
}

float JavaInterface::callStaticFloatMethod(const JavaMethodInfo& info) {
    // Traced after the call, unlike the void version, because the event carries the result.
    const float result = channel_->callStaticFloat(info);
    trace_.emit(hostEvent(info, true).add("result", double(result)));
    return result;
}

void JavaInterface::deleteLocalRef(JavaMethodInfo& info) { channel_->releaseLocalRef(info); }

}  // namespace gg
