// The library's JNI entry points: JNI_OnLoad, which keeps the Java machine for the host bridge
// and starts the game session, and the native methods of the Java engine class the app's view
// calls (java/org/glimmerglow/engine/GlimmerglowEngine.java).
//
// Every native method enters through one lock (EntryGuard.h), so no two calls ever overlap, and a
// call back from inside a host method never hangs: it is refused or run after. Once a thread made the
// surface, calls from any other thread are refused with a log line (a phone's view forwards its
// touches and lifecycle changes onto its render thread); a new surface may come from a new
// render thread, which then owns the session.

#include <jni.h>

#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "EntryGuard.h"
#include "JavaSoundDevice.h"
#include "PhoneLog.h"
#include "gg/AssetSource.h"
#include "gg/JavaInterface.h"
#include "gg/jni/JniChannel.h"
#include "gg/phone/AssetSlot.h"
#include "gg/phone/PhoneSession.h"

#ifdef __ANDROID__
#include <android/asset_manager_jni.h>
#endif

namespace gg::phone {
namespace {

constexpr const char* kEngineClass = "org/glimmerglow/engine/GlimmerglowEngine";

JavaVM* g_vm = nullptr;                     // the Java machine that loaded the library
PhoneSession* g_session = nullptr;          // made at load; ended by stop(), made again after it
int g_sessionsMade = 0;                     // sessions this process has run
std::optional<std::thread::id> g_owner;     // the thread that made the surface

/// A Java string as UTF-8 ("" for null).
std::string utf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) return {};
    std::string s(chars);
    env->ReleaseStringUTFChars(text, chars);
    return s;
}

/// System.getProperty(name), "" when unset.
std::string systemProperty(JNIEnv* env, const char* name) {
    jclass system = env->FindClass("java/lang/System");
    if (system == nullptr) {
        env->ExceptionClear();
        return {};
    }
    jmethodID get = env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    std::string value;
    if (get != nullptr) {
        jstring key = env->NewStringUTF(name);
        auto result = static_cast<jstring>(env->CallStaticObjectMethod(system, get, key));
        if (env->ExceptionCheck()) env->ExceptionClear();
        value = utf8(env, result);
        if (result) env->DeleteLocalRef(result);
        env->DeleteLocalRef(key);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(system);
    return value;
}

/// What the app set before loading the library.
SessionSettings readSettings(JNIEnv* env) {
    SessionSettings s;
    s.storePath = systemProperty(env, "glimmerglow.store");
    s.traceFile = systemProperty(env, "glimmerglow.trace");
    if (std::string clock = systemProperty(env, "glimmerglow.clock"); clock == "virtual") {
        s.clock = gg::FrameClock::Kind::Virtual;
    } else if (!clock.empty() && clock != "wall") {
        phoneLog(LogPriority::Warn, "glimmerglow.clock=" + clock + " is neither virtual nor wall; the wall clock");
    }
    if (std::string language = systemProperty(env, "glimmerglow.language"); language.size() >= 2)
        s.languageCode = language.substr(0, 2);
    if (std::string seed = systemProperty(env, "glimmerglow.seed"); !seed.empty()) {
        char* end = nullptr;
        const unsigned long long n = std::strtoull(seed.c_str(), &end, 10);
        if (end != nullptr && *end == '\0') s.seed = n;
        else phoneLog(LogPriority::Warn, "glimmerglow.seed=" + seed + " is no number; unseeded");
    }
    return s;
}

/// Whether a call may run now on this thread; says why not in a log line.
bool admit(const char* call, bool needsSurface) {
    if (g_session == nullptr) {
        phoneLog(LogPriority::Error, std::string(call) + " refused: no game session (it stopped, or did not start)");
        return false;
    }
    if (g_owner && *g_owner != std::this_thread::get_id()) {
        phoneLog(LogPriority::Warn, std::string(call) + " refused: called on another thread than the one that made the surface");
        return false;
    }
    if (needsSurface && !g_owner) {
        phoneLog(LogPriority::Warn, std::string(call) + " refused: the surface is not made yet");
        return false;
    }
    return true;
}

/// Runs one call; a C++ exception must not unwind into the Java machine's frames: it is logged
/// and the call answers false.
template <typename Fn>
bool guarded(const char* call, Fn&& fn) {
    try {
        return fn();
    } catch (const std::exception& e) {
        phoneLog(LogPriority::Error, std::string(call) + " failed: " + e.what());
    } catch (...) {
        phoneLog(LogPriority::Error, std::string(call) + " failed");
    }
    return false;
}

/// A fresh session (the native start hook) when there is none: at load, and on the app's first
/// call after a stop. A later session of the process appends to its trace.
void ensureSession(JNIEnv* env) {
    if (g_session != nullptr || g_vm == nullptr) return;
    guarded("starting the game session", [&] {
        SessionSettings settings = readSettings(env);
        settings.appendTrace = g_sessionsMade > 0;
        g_session = new PhoneSession(std::move(settings), std::make_unique<jni::JniChannel>(g_vm));
        ++g_sessionsMade;
        return true;
    });
}

jintArray JNICALL surfaceAttributes(JNIEnv* env, jclass) {
    const Entry entry("surfaceAttributes");
    if (!entry) return entry.refuse(), nullptr;
    ensureSession(env);
    if (!admit("surfaceAttributes", false)) return nullptr;
    const SurfaceAttributes a = g_session->surfaceAttributes();
    const jint values[] = {a.red, a.green, a.blue, a.alpha, a.depth, a.stencil};
    jintArray array = env->NewIntArray(6);
    if (array) env->SetIntArrayRegion(array, 0, 6, values);
    return array;
}

jboolean JNICALL surfaceCreated(JNIEnv* env, jclass) {
    const Entry entry("surfaceCreated");
    if (!entry) return entry.refuse();
    ensureSession(env);
    if (g_session == nullptr) return admit("surfaceCreated", false);
    // The thread that makes the surface owns the session from now on.
    const bool ok = guarded("surfaceCreated", [] { return g_session->surfaceCreated(); });
    if (ok) g_owner = std::this_thread::get_id();
    return ok;
}

jboolean JNICALL surfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    const Entry entry("surfaceChanged");
    if (!entry) return entry.refuse();
    return admit("surfaceChanged", true) &&
           guarded("surfaceChanged", [=] { return g_session->surfaceChanged(width, height); });
}

/// A call that answers only whether it was taken: run now, or after the call it came from.
template <typename Fn>
jboolean runOrDefer(const char* call, Fn&& run) {
    const Entry entry(call);
    return entry ? run() : entry.defer(std::forward<Fn>(run));
}

jboolean JNICALL drawFrame(JNIEnv*, jclass, jlong frameTimeNanos) {
    return runOrDefer("drawFrame", [=] {
        return admit("drawFrame", true) && guarded("drawFrame", [=] {
                   g_session->drawFrame(int64_t(frameTimeNanos));
                   return true;
               });
    });
}

jboolean touch(const char* call, TouchPhase phase, jint pointer, jfloat x, jfloat y) {
    return runOrDefer(call, [=] {
        return admit(call, true) && guarded(call, [=] {
                   g_session->touch(phase, pointer, x, y);
                   return true;
               });
    });
}

jboolean JNICALL touchBegin(JNIEnv*, jclass, jint p, jfloat x, jfloat y) { return touch("touchBegin", TouchPhase::Began, p, x, y); }
jboolean JNICALL touchMove(JNIEnv*, jclass, jint p, jfloat x, jfloat y) { return touch("touchMove", TouchPhase::Moved, p, x, y); }
jboolean JNICALL touchEnd(JNIEnv*, jclass, jint p, jfloat x, jfloat y) { return touch("touchEnd", TouchPhase::Ended, p, x, y); }
jboolean JNICALL touchCancel(JNIEnv*, jclass, jint p, jfloat x, jfloat y) { return touch("touchCancel", TouchPhase::Cancelled, p, x, y); }

jboolean JNICALL backKey(JNIEnv*, jclass) {
    // Called back from inside a host call, the key is the game's once that call is done.
    return runOrDefer("backKey", [] { return admit("backKey", true) && guarded("backKey", [] { return g_session->backKey(); }); });
}

jboolean JNICALL pause(JNIEnv*, jclass) {
    return runOrDefer("pause", [] {
        return admit("pause", false) && guarded("pause", [] {
                   g_session->pause();
                   return true;
               });
    });
}

jboolean JNICALL resume(JNIEnv*, jclass) {
    return runOrDefer("resume", [] {
        return admit("resume", false) && guarded("resume", [] {
                   g_session->resume();
                   return true;
               });
    });
}

jboolean JNICALL setAssetFolder(JNIEnv* env, jclass, jstring folder) {
    const std::string path = utf8(env, folder);
    const Entry entry("setAssetFolder");
    if (!entry) return entry.refuse();
    ensureSession(env);
    if (!admit("setAssetFolder", false)) return false;
    if (path.empty()) {
        phoneLog(LogPriority::Warn, "setAssetFolder refused: no folder named");
        return false;
    }
    g_session->setAssets(std::make_unique<FolderAssetSource>(path));
    return true;
}

jboolean JNICALL setAssetManager(JNIEnv* env, jclass, jobject manager) {
    const Entry entry("setAssetManager");
    if (!entry) return entry.refuse();
    ensureSession(env);
    if (!admit("setAssetManager", false)) return false;
#ifdef __ANDROID__
    // The native asset manager lives only as long as its Java object: the library holds the
    // object for the life of the process (an app has one asset manager; a replaced one stays
    // referenced, one reference each).
    jobject held = manager ? env->NewGlobalRef(manager) : nullptr;
    std::unique_ptr<AssetSource> source = held ? makeAndroidAssetSource(AAssetManager_fromJava(env, held)) : nullptr;
    if (!source) {
        phoneLog(LogPriority::Warn, "setAssetManager refused: no asset manager");
        return false;
    }
    g_session->setAssets(std::move(source));
    return true;
#else
    (void)env;
    (void)manager;
    phoneLog(LogPriority::Warn, "setAssetManager refused: there is no Android asset manager off a phone; use setAssetFolder");
    return false;
#endif
}

jboolean JNICALL setSoundPlayer(JNIEnv* env, jclass, jobject player) {
    const Entry entry("setSoundPlayer");
    if (!entry) return entry.refuse();
    ensureSession(env);
    if (!admit("setSoundPlayer", false)) return false;
    JavaSoundDevice* sound = g_session->soundDevice();
    return sound != nullptr && guarded("setSoundPlayer", [&] { return sound->attach(env, player); });
}

/// Ends the session on its render thread: the application's stop (stopApplication), the GL
/// objects while the context is current, the sound player released, the trace closed. The app's
/// next call (a new view's setAssetManager or surfaceCreated) starts a fresh session.
jboolean JNICALL stop(JNIEnv*, jclass) {
    // Called back from inside a host call, the session ends once that call is done with it.
    return runOrDefer("stop", [] {
        if (!admit("stop", false)) return false;
        std::unique_ptr<PhoneSession> ended(g_session);
        g_session = nullptr;
        g_owner.reset();
        return guarded("stop", [&] {
            ended.reset();
            return true;
        });
    });
}

jboolean JNICALL saveScreenshot(JNIEnv* env, jclass, jstring file) {
    const std::string path = utf8(env, file);
    const Entry entry("saveScreenshot");
    if (!entry) return entry.refuse();
    return admit("saveScreenshot", true) && !path.empty() &&
           guarded("saveScreenshot", [&] { return g_session->saveScreenshot(path); });
}

const JNINativeMethod kMethods[] = {
    {const_cast<char*>("surfaceAttributes"), const_cast<char*>("()[I"), reinterpret_cast<void*>(surfaceAttributes)},
    {const_cast<char*>("surfaceCreated"), const_cast<char*>("()Z"), reinterpret_cast<void*>(surfaceCreated)},
    {const_cast<char*>("surfaceChanged"), const_cast<char*>("(II)Z"), reinterpret_cast<void*>(surfaceChanged)},
    {const_cast<char*>("drawFrame"), const_cast<char*>("(J)Z"), reinterpret_cast<void*>(drawFrame)},
    {const_cast<char*>("touchBegin"), const_cast<char*>("(IFF)Z"), reinterpret_cast<void*>(touchBegin)},
    {const_cast<char*>("touchMove"), const_cast<char*>("(IFF)Z"), reinterpret_cast<void*>(touchMove)},
    {const_cast<char*>("touchEnd"), const_cast<char*>("(IFF)Z"), reinterpret_cast<void*>(touchEnd)},
    {const_cast<char*>("touchCancel"), const_cast<char*>("(IFF)Z"), reinterpret_cast<void*>(touchCancel)},
    {const_cast<char*>("backKey"), const_cast<char*>("()Z"), reinterpret_cast<void*>(backKey)},
    {const_cast<char*>("pause"), const_cast<char*>("()Z"), reinterpret_cast<void*>(pause)},
    {const_cast<char*>("resume"), const_cast<char*>("()Z"), reinterpret_cast<void*>(resume)},
    {const_cast<char*>("setAssetFolder"), const_cast<char*>("(Ljava/lang/String;)Z"), reinterpret_cast<void*>(setAssetFolder)},
    {const_cast<char*>("setAssetManager"), const_cast<char*>("(Ljava/lang/Object;)Z"), reinterpret_cast<void*>(setAssetManager)},
    {const_cast<char*>("setSoundPlayer"), const_cast<char*>("(Lorg/glimmerglow/engine/SoundPlayer;)Z"), reinterpret_cast<void*>(setSoundPlayer)},
    {const_cast<char*>("stop"), const_cast<char*>("()Z"), reinterpret_cast<void*>(stop)},
    {const_cast<char*>("saveScreenshot"), const_cast<char*>("(Ljava/lang/String;)Z"), reinterpret_cast<void*>(saveScreenshot)},
};

/// The host class and the methods the game calls there, looked up once at load: each one
/// missing is one log line naming it (the game goes on; its calls of it are skipped).
void checkHost(JNIEnv* env) {
    const HostContract host = hostContract();
    jclass cls = env->FindClass(host.className);
    if (cls == nullptr) {
        env->ExceptionClear();
        phoneLog(LogPriority::Error, std::string("host class ") + host.className +
                                         " is missing: the game skips every host call (advertisements, dialogs, banner factor)");
        return;
    }
    for (size_t i = 0; i < host.count; ++i) {
        const HostMethodName& m = host.methods[i];
        if (env->GetStaticMethodID(cls, m.name, m.signature) != nullptr) continue;
        env->ExceptionClear();
        phoneLog(LogPriority::Error, std::string("host method ") + host.className + "." + m.name + " " + m.signature +
                                         " is missing (or not static): the game skips its calls");
    }
    env->DeleteLocalRef(cls);
}

}  // namespace
}  // namespace gg::phone

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    using namespace gg::phone;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    const Entry entry("JNI_OnLoad");
    if (!entry) return entry.refuse(), JNI_ERR;
    if (g_vm != nullptr) return JNI_VERSION_1_6;  // loaded once per process

    if (jclass engineClass = env->FindClass(kEngineClass)) {
        if (env->RegisterNatives(engineClass, kMethods, jint(sizeof kMethods / sizeof kMethods[0])) != JNI_OK) {
            env->ExceptionClear();
            phoneLog(gg::LogPriority::Error, std::string("cannot bind the native methods of ") + kEngineClass);
        }
        env->DeleteLocalRef(engineClass);
    } else {
        env->ExceptionClear();
        phoneLog(gg::LogPriority::Error, std::string("no class ") + kEngineClass + ": the app's view cannot reach the game");
    }
    checkHost(env);
    // A phone never unloads the app's library; the session lives until stop(). When the game
    // cannot start, loading fails (the Java side gets an UnsatisfiedLinkError).
    g_vm = vm;
    ensureSession(env);
    return g_session != nullptr ? JNI_VERSION_1_6 : JNI_ERR;
}
