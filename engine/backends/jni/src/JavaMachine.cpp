/*
 * Loads the Java runtime library on the first start and creates the process's machine through it.
 * start() works under a lock, so two threads cannot both create one, while running() reads the
 * published runtime pointer without locking, which lets start() call it with the lock held.
 */
#include "gg/jni/JavaMachine.h"

#include <atomic>
#include <mutex>

#include "gg/jni/JavaRuntime.h"

namespace gg::jni {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

std::mutex g_startMutex;
/// The runtime library, once a start has loaded it (set once, under g_startMutex).
std::optional<JavaRuntime> g_runtimeStorage;
// Points into g_runtimeStorage and is set only after that is filled, so a reader sees null or a
// complete runtime.
std::atomic<const JavaRuntime*> g_runtime{nullptr};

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
    const JavaRuntime* runtime = g_runtime.load();
    if (!runtime) return nullptr;  // never loaded: no machine of ours runs
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (runtime->getCreatedJavaVMs(&vm, 1, &count) != JNI_OK || count < 1) return nullptr;
    return vm;
}

JavaVM* JavaMachine::start(const JavaMachineOptions& options, std::string* error) {
    std::lock_guard lock(g_startMutex);
    if (JavaVM* vm = running()) return vm;
    // Skipped when an earlier start loaded the library but could not create the machine.
    if (!g_runtime.load()) {
        g_runtimeStorage = JavaRuntime::open(JavaRuntime::defaultLibrary(), error);
        if (!g_runtimeStorage) return nullptr;
        g_runtime.store(&*g_runtimeStorage);
    }

    // The options below point into these strings, so the list must be complete before the first
    // data() is taken and must outlive the createJavaVM call.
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
    // An option the machine does not know makes the start fail instead of being passed over.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint rc = g_runtime.load()->createJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        if (error) *error = "cannot start the Java machine (JNI_CreateJavaVM returned " + std::to_string(rc) + ")";
        return nullptr;
    }
    return vm;
}

}  // namespace gg::jni
