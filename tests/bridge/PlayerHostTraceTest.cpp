// The player's two hosts give the same trace for the same script: --host jvm runs the Java
// host class in a real Java machine, the default the built-in host.

#include <ggtest/Driver.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Banner polling from the first frame, the back key on the loading screen and on the title menu
// (the exit confirmation), and the title menu's own polling.
constexpr const char* kScript = R"(wait 1
key back
wait 10
key back
wait 1
)";

struct HostOptions {
    const char* name;
    std::vector<std::string> args;
    const char* expectedHostEvent;  ///< one host event the trace must hold, as JSON text
};

const HostOptions kHostOptions[] = {
    {"Defaults", {}, R"("method":"extiDialog","sig":"()V","found":true)"},
    {"ScaleLater", {"--host-scale", "0.85", "--host-scale-after", "0.5"}, R"("found":true,"result":0.85)"},
    {"WithoutMethods", {"--host-without", "getScaleLevel", "--host-without", "extiDialog"},
     R"("method":"extiDialog","sig":"()V","found":false)"},
};

void PrintTo(const HostOptions& options, std::ostream* os) { *os << options.name; }

class PlayerJvmHost : public ::testing::TestWithParam<HostOptions> {};

TEST_P(PlayerJvmHost, SameTraceAsTheBuiltinHost) {
    const auto& options = GetParam();
    const ggtest::Run builtin = ggtest::runGame(options.args, kScript);
    std::vector<std::string> jvmArgs = options.args;
    jvmArgs.insert(jvmArgs.end(), {"--host", "jvm"});
    const ggtest::Run jvm = ggtest::runGame(jvmArgs, kScript);

    ASSERT_EQ(builtin.exitCode, 0) << builtin.err;
    ASSERT_EQ(jvm.exitCode, 0) << jvm.err;
    EXPECT_NE(builtin.traceText.find(options.expectedHostEvent), std::string::npos) << builtin.traceText;
    EXPECT_EQ(jvm.traceText, builtin.traceText);
    EXPECT_EQ(jvm.err, builtin.err);
}

INSTANTIATE_TEST_SUITE_P(Options, PlayerJvmHost, ::testing::ValuesIn(kHostOptions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
