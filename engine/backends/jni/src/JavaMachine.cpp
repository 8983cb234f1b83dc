#include "gg/jni/JavaMachine.h"

#include <mutex>

namespace gg::jni {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

std::mutex g_startMutex;

std::string joinedClassPath(const std::vector<std::string>& parts) {
    std::string joined;
    for (const auto& part : parts) {
        if (!joined.empty()) joined += ':';
        joined += part;
    }
    return joined;
}

}  // namespace

JavaVM* JavaMachine::running() {
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&vm, 1, &count) != JNI_OK || count < 1) return nullptr;
    return vm;
}

JavaVM* JavaMachine::start(const JavaMachineOptions& options, std::string* error) {
    std::lock_guard lock(g_startMutex);
    if (JavaVM* vm = running()) return vm;

    std::vector<std::string> texts;
    texts.push_back("-Djava.class.path=" + joinedClassPath(options.classPath));
    texts.insert(texts.end(), options.options.begin(), options.options.end());
    std::vector<JavaVMOption> vmOptions;
    for (auto& text : texts) vmOptions.push_back({text.data(), nullptr});
    std::string hookName = "vfprintf";
    if (options.messages)
        vmOptions.push_back({hookName.data(), reinterpret_cast<void*>(options.messages)});

    JavaVMInitArgs args{};
    args.version = kJniVersion;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        if (error) *error = "cannot start the Java machine (JNI_CreateJavaVM returned " + std::to_string(rc) + ")";
        return nullptr;
    }
    return vm;
}

}  // namespace gg::jni
