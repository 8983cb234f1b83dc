// The host front: look-ups and calls are reported as "host" events in the order they happen.

#include <gtest/gtest.h>

#include <map>

#include "gg/JavaInterface.h"
#include "service_test_support.h"

namespace {

// Knows a few static methods by name and signature; writes its own calls into the trace, so the
// order of report and call shows.
class FakeChannel : public gg::HostChannel {
public:
    // The fake and the JavaInterface under test write into the same trace, so a single sink
    // receives the reports and the calls as one sequence. The trace is held by reference and has
    // to outlive the channel.
    explicit FakeChannel(gg::Trace& trace) : trace_(trace) {}
    bool findStaticMethod(gg::JavaMethodInfo& info) override {
        // The key is the name joined to the signature, so "getScaleLevel()I" misses although
        // "getScaleLevel()F" is in the map.
        const auto it = methods_.find(info.methodName + info.signature);
        // A miss returns before any handle is written, so what info holds afterwards is up to the
        // caller.
        if (info.className != "org/example/AppActivity" || it == methods_.end()) return false;
        info.env = this;
        info.classRef = &classRef_;
        // Points into the map itself. The address stays good because std::map does not move its
        // elements and methods_ is not changed after construction.
        info.methodId = &it->second;
        return true;
    }
    void callStaticVoid(const gg::JavaMethodInfo& info) override {
        trace_.emit(gg::TraceEvent{"channel", {}}.add("call", info.methodName));
    }
    float callStaticFloat(const gg::JavaMethodInfo& info) override {
        trace_.emit(gg::TraceEvent{"channel", {}}.add("call", info.methodName));
        // Reads back the float that findStaticMethod pointed to, so info must come from a
        // successful look-up.
        return *static_cast<const float*>(info.methodId);
    }
    void releaseLocalRef(gg::JavaMethodInfo& info) override {
        ++released;
        info.classRef = nullptr;
    }
    int released = 0;

private:
    gg::Trace& trace_;
    std::map<std::string, float> methods_{{"showExit()V", 0.0f}, {"getScaleLevel()F", 0.8125f}};
    int classRef_ = 0;
};

TEST(JavaInterface, ReportsLookUpsAndCallsInOrder) {
    ggtest::RecordingSink sink;
    gg::Trace trace;
    trace.setSink(&sink);
    auto channel = std::make_unique<FakeChannel>(trace);
    // Taken before the move, since channel is null afterwards. The pointer is good for as long as
    // java keeps the channel.
    FakeChannel* fake = channel.get();
    gg::JavaInterface java(std::move(channel), trace);
    const char* cls = "org/example/AppActivity";

    gg::JavaMethodInfo info;
    ASSERT_TRUE(java.getStaticMethodInfo(info, cls, "showExit", "()V"));
    EXPECT_EQ(info.className, cls);
    EXPECT_EQ(info.signature, "()V");
    java.callStaticVoidMethod(info);
    java.deleteLocalRef(info);
    EXPECT_EQ(fake->released, 1);

    ASSERT_TRUE(java.getStaticMethodInfo(info, cls, "getScaleLevel", "()F"));
    // 0.8125 is 13/16, which a float holds exactly, so comparing with == is sound.
    EXPECT_EQ(java.callStaticFloatMethod(info), 0.8125f);

    // Not found: a wrong signature, a missing method, a missing class; the handles stay empty.
    EXPECT_FALSE(java.getStaticMethodInfo(info, cls, "getScaleLevel", "()I"));
    // The same info held a handle from the successful float look-up, so null here means the failed
    // look-up cleared it.
    EXPECT_EQ(info.methodId, nullptr);
    EXPECT_FALSE(java.getStaticMethodInfo(info, cls, "noSuchMethod", "()V"));
    EXPECT_FALSE(java.getStaticMethodInfo(info, "org/example/Other", "showExit", "()V"));

    std::vector<std::string> lines;
    for (const auto& e : sink.events) lines.push_back(ggtest::describe(e));
    // A void method is reported at look-up, before its call. The float method's line comes after
    // its call, because the same line also carries the result.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "host class=org/example/AppActivity method=showExit sig=()V found=true",
                         "channel call=showExit",
                         "channel call=getScaleLevel",
                         "host class=org/example/AppActivity method=getScaleLevel sig=()F found=true result=0.812500",
                         "host class=org/example/AppActivity method=getScaleLevel sig=()I found=false",
                         "host class=org/example/AppActivity method=noSuchMethod sig=()V found=false",
                         "host class=org/example/Other method=showExit sig=()V found=false",
                     }));
}

TEST(JavaInterface, WithoutAHostNothingIsFound) {
    ggtest::RecordingSink sink;
    gg::Trace trace;
    trace.setSink(&sink);
    gg::JavaInterface java(nullptr, trace);
    gg::JavaMethodInfo info;
    EXPECT_FALSE(java.getStaticMethodInfo(info, "a/B", "m", "()V"));
    // Null names count as not found and are still reported, with the class as empty text.
    EXPECT_FALSE(java.getStaticMethodInfo(info, nullptr, nullptr, nullptr));
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(ggtest::text(sink.events[1], "class"), "");
}

}  // namespace
