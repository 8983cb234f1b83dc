#include "JvmHost.h"

#include <atomic>

#include "gg/jni/JavaMachine.h"

namespace host {
namespace {

/// The host whose behaviour the Java host class's native methods answer with (one Java machine,
/// one host class per process: the last host created wins).
std::atomic<const HostBehaviour*> g_bound{nullptr};

jfloat JNICALL nativeScaleLevel(JNIEnv*, jclass) {
    try {
        const HostBehaviour* behaviour = g_bound.load();
        return behaviour ? behaviour->scaleLevel() : 1.0f;
    } catch (...) {  // nothing may unwind into the Java machine
        return 1.0f;
    }
}

void JNICALL nativePerform(JNIEnv* env, jclass, jstring method) {
    if (!method) return;
    const char* chars = env->GetStringUTFChars(method, nullptr);
    if (!chars) return;  // out of memory: the exception stays with the Java caller
    try {
        if (const HostBehaviour* behaviour = g_bound.load()) behaviour->perform(chars);
    } catch (...) {  // nothing may unwind into the Java machine
    }
    env->ReleaseStringUTFChars(method, chars);
}

/// Binds the native methods of the Java host class (they sit in its nested class Native, so
/// that the host class itself has only the host methods); a one-line reason when it cannot.
bool bindNatives(JNIEnv* env, const std::string& className, const std::string& classPath, std::string* error) {
    const std::string nativeClass = className + "$Native";
    jclass cls = env->FindClass(nativeClass.c_str());
    if (env->ExceptionCheck() || !cls) {
        env->ExceptionClear();
        if (error) *error = "the Java host class " + className + " is not in " + classPath;
        return false;
    }
    const JNINativeMethod natives[] = {
        {const_cast<char*>("scaleLevel"), const_cast<char*>("()F"), reinterpret_cast<void*>(&nativeScaleLevel)},
        {const_cast<char*>("perform"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&nativePerform)},
    };
    const jint rc = env->RegisterNatives(cls, natives, static_cast<jint>(std::size(natives)));
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(cls);
    if (rc != JNI_OK) {
        if (error) *error = "the Java host class " + className + " has no native scaleLevel and perform";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<JvmHost> JvmHost::create(HostConfig config, const std::string& className,
                                         const std::string& classPath, std::string* error) {
    gg::jni::JavaMachineOptions options;
    options.classPath = {classPath};
    // -Xrs leaves the player's own signals (Ctrl-C, termination) alone; the host class needs
    // little memory.
    options.options = {"-Xrs", "-XX:+UseSerialGC", "-Xmx64m"};
    JavaVM* vm = gg::jni::JavaMachine::start(options, error);
    if (!vm) return nullptr;
    JNIEnv* env = gg::jni::JavaMachine::environment(vm);
    if (!env) {
        if (error) *error = "cannot attach this thread to the Java machine";
        return nullptr;
    }
    if (!bindNatives(env, className, classPath, error)) return nullptr;
    return std::unique_ptr<JvmHost>(new JvmHost(vm, std::move(config), className));
}

JvmHost::JvmHost(JavaVM* vm, HostConfig config, std::string className)
    : channel_(vm), behaviour_(std::move(config)), className_(std::move(className)) {
    g_bound.store(&behaviour_);
}

JvmHost::~JvmHost() {
    const HostBehaviour* mine = &behaviour_;
    g_bound.compare_exchange_strong(mine, nullptr);
}

bool JvmHost::findStaticMethod(gg::JavaMethodInfo& info) {
    if (info.className == className_ && behaviour_.omits(info.methodName)) {
        info.env = nullptr;
        info.classRef = nullptr;
        info.methodId = nullptr;
        return false;
    }
    return channel_.findStaticMethod(info);
}

void JvmHost::callStaticVoid(const gg::JavaMethodInfo& info) { channel_.callStaticVoid(info); }

float JvmHost::callStaticFloat(const gg::JavaMethodInfo& info) { return channel_.callStaticFloat(info); }

void JvmHost::releaseLocalRef(gg::JavaMethodInfo& info) { channel_.releaseLocalRef(info); }

}  // namespace host
