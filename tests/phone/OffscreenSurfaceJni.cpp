// The test's stand-in for what a phone gives the game library: the view's surface (a surfaceless
// EGL context with an OpenGL ES 2 framebuffer of the device's size, current on the calling
// thread, as a GLSurfaceView makes its context current on its render thread) and the native half
// of the Java host class (host/java), which on a phone is the activity's own Java code.

#include <jni.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gg/Image.h"
#include "gg/gl/GlFramebuffer.h"
#include "gg/headless/EglContext.h"

namespace {

std::unique_ptr<gg::headless::EglContext> g_context;
std::unique_ptr<gg::gl::GlFramebuffer> g_surface;
std::mutex g_hostLock;
std::vector<std::string> g_performed;  // the host's void methods, in the order called

jboolean JNICALL create(JNIEnv* env, jclass, jint width, jint height) {
    std::string why;
    // A new surface replaces the old one, as a view's lost context is replaced.
    g_surface.reset();
    g_context.reset();
    g_context = gg::headless::EglContext::create(&why);
    if (g_context) g_surface = gg::gl::GlFramebuffer::create(g_context->api(), width, height, &why);
    if (!g_surface) {
        g_context.reset();
        env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), why.c_str());
        return false;
    }
    g_context->api().BindFramebuffer(GL_FRAMEBUFFER, g_surface->id());
    return true;
}

// What the surface shows now, as a PNG (top row first).
jboolean JNICALL saveSurface(JNIEnv* env, jclass, jstring file) {
    if (!g_surface || file == nullptr) return false;
    const gg::gl::GlApi& gl = g_context->api();
    gg::Image image;
    image.width = g_surface->width();
    image.height = g_surface->height();
    const size_t row = size_t(image.width) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(image.height));
    gl.BindFramebuffer(GL_FRAMEBUFFER, g_surface->id());
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(bottomUp.begin() + ptrdiff_t(size_t(image.height - 1 - y) * row), row,
                    image.pixels.begin() + ptrdiff_t(size_t(y) * row));
    const char* path = env->GetStringUTFChars(file, nullptr);
    const bool ok = path != nullptr && image.savePng(path);
    if (path) env->ReleaseStringUTFChars(file, path);
    return ok;
}

// The activity's answers: no banner factor of its own, and every other method just happens.
jfloat JNICALL scaleLevel(JNIEnv*, jclass) { return 1.0f; }

// The engine class's method (no arguments, a boolean answer) that the host calls back from inside
// each of its void methods, as an activity may call pause() while an advertisement opens; empty:
// none. The answers, in order.
std::string g_callBack;
std::vector<std::string> g_callBackAnswers;

void JNICALL perform(JNIEnv* env, jclass, jstring method) {
    const char* chars = method ? env->GetStringUTFChars(method, nullptr) : nullptr;
    std::string callBack;
    {
        std::lock_guard lock(g_hostLock);
        g_performed.emplace_back(chars ? chars : "");
        callBack = g_callBack;
    }
    if (chars) env->ReleaseStringUTFChars(method, chars);
    if (callBack.empty()) return;
    jclass engine = env->FindClass("org/glimmerglow/engine/GlimmerglowEngine");
    jmethodID m = engine ? env->GetStaticMethodID(engine, callBack.c_str(), "()Z") : nullptr;
    const bool answer = m != nullptr && env->CallStaticBooleanMethod(engine, m);
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (engine) env->DeleteLocalRef(engine);
    std::lock_guard lock(g_hostLock);
    g_callBackAnswers.push_back(callBack + (answer ? " true" : " false"));
}

void JNICALL callBackFromHost(JNIEnv* env, jclass, jstring method) {
    const char* chars = method ? env->GetStringUTFChars(method, nullptr) : nullptr;
    std::lock_guard lock(g_hostLock);
    g_callBack = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(method, chars);
}

jobjectArray strings(JNIEnv* env, const std::vector<std::string>& items) {
    jobjectArray out = env->NewObjectArray(jsize(items.size()), env->FindClass("java/lang/String"), nullptr);
    for (size_t i = 0; out && i < items.size(); ++i) {
        jstring s = env->NewStringUTF(items[i].c_str());
        env->SetObjectArrayElement(out, jsize(i), s);
        env->DeleteLocalRef(s);
    }
    return out;
}

jobjectArray JNICALL callBackAnswers(JNIEnv* env, jclass) {
    std::lock_guard lock(g_hostLock);
    return strings(env, g_callBackAnswers);
}

jobjectArray JNICALL hostCalls(JNIEnv* env, jclass) {
    std::lock_guard lock(g_hostLock);
    return strings(env, g_performed);
}

bool bind(JNIEnv* env, const char* className, const JNINativeMethod* methods, jint count) {
    jclass c = env->FindClass(className);
    const bool ok = c != nullptr && env->RegisterNatives(c, methods, count) == JNI_OK;
    if (!ok) env->ExceptionClear();
    if (c) env->DeleteLocalRef(c);
    return ok;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    static const JNINativeMethod surface[] = {
        {const_cast<char*>("create"), const_cast<char*>("(II)Z"), reinterpret_cast<void*>(create)},
        {const_cast<char*>("hostCalls"), const_cast<char*>("()[Ljava/lang/String;"), reinterpret_cast<void*>(hostCalls)},
        {const_cast<char*>("saveSurface"), const_cast<char*>("(Ljava/lang/String;)Z"), reinterpret_cast<void*>(saveSurface)},
        {const_cast<char*>("callBackFromHost"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(callBackFromHost)},
        {const_cast<char*>("callBackAnswers"), const_cast<char*>("()[Ljava/lang/String;"), reinterpret_cast<void*>(callBackAnswers)},
    };
    static const JNINativeMethod host[] = {
        {const_cast<char*>("scaleLevel"), const_cast<char*>("()F"), reinterpret_cast<void*>(scaleLevel)},
        {const_cast<char*>("perform"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(perform)},
    };
    if (!bind(env, "glimmerglow/phonetest/OffscreenSurface", surface, 5)) return JNI_ERR;
    // A session run without the host class (or with one of its own) has no native half to bind.
    (void)bind(env, GG_HOST_CLASS_NAME "$Native", host, 2);
    return JNI_VERSION_1_6;
}
