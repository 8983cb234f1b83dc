/*
 * Runs one Java machine for the whole test process and collects the text it prints, so that tests
 * can assert on it. The machine's message hook appends to a mutex-guarded string, which
 * takeJvmMessages hands over and empties. The environment and static-field helpers reach the same
 * machine through testJvm, so whichever is called first starts it.
 */
#include "TestJvm.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "gg/jni/JavaMachine.h"

namespace bridgetest {
namespace {

std::mutex g_messagesMutex;
std::string g_messages;

jint JNICALL collectMessage(FILE*, const char* format, va_list args) {
    char text[4096];
    const int n = std::vsnprintf(text, sizeof text, format, args);
    std::lock_guard lock(g_messagesMutex);
    g_messages += text;
    return n;
}

}  // namespace

JavaVM* testJvm() {
    static JavaVM* vm = [] {
        gg::jni::JavaMachineOptions options;
        options.classPath = {GG_HOST_CLASS_DIR, BRIDGE_FIXTURE_CLASS_DIR};
        options.options = {"-Xcheck:jni", "-Xrs"};
        options.messages = &collectMessage;
        std::string error;
        JavaVM* started = gg::jni::JavaMachine::start(options, &error);
        if (!started) {
            std::fprintf(stderr, "bridge tests: %s\n", error.c_str());
            std::abort();
        }
        return started;
    }();
    return vm;
}

JNIEnv* testEnv() { return gg::jni::JavaMachine::environment(testJvm()); }

std::string takeJvmMessages() {
    std::lock_guard lock(g_messagesMutex);
    return std::exchange(g_messages, {});
}

int staticInt(const char* className, const char* field) {
    JNIEnv* env = testEnv();
    jclass cls = env->FindClass(className);
    if (!cls) {
        // A failed FindClass leaves an exception pending, and it must be cleared before further
        // JNI calls. A missing field likewise yields -1.
        env->ExceptionClear();
        return -1;
    }
    jfieldID id = env->GetStaticFieldID(cls, field, "I");
    const int value = id ? env->GetStaticIntField(cls, id) : -1;
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return value;
}

}  // namespace bridgetest
