// Loading the Java runtime library: what the player reports at --host jvm when the runtime is
// missing or is not one. No Java machine starts here.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "gg/jni/JavaRuntime.h"

namespace bridgetest {
namespace {

struct RuntimeCase {
    const char* what;
    std::string library;
    std::string reasonHolds;  ///< a part of the reason
};

TEST(JavaRuntime, ALibraryThatIsNoRuntimeGivesOneLineNamingIt) {
    const std::string notElf = ::testing::TempDir() + "gg_not_a_library.so";
    std::ofstream(notElf) << "not a shared library\n";
    const RuntimeCase cases[] = {
        {"missing", "/nonexistent/glimmerglow/libjvm.so", "/nonexistent/glimmerglow/libjvm.so"},
        {"not a library", notElf, notElf},
        {"a library without the entry points", "libm.so.6", "has no JNI_CreateJavaVM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(gg::jni::JavaRuntime::open(c.library, &error).has_value());
        EXPECT_EQ(error.rfind("cannot load the Java runtime: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reasonHolds), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace bridgetest
