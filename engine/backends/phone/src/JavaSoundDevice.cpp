/*
 * Turns each sound request into a Java method call on an attached player object, found by method
 * id. Requests go through call() or callWithFile(), which drop them quietly while no player is
 * attached or the player lacks that method. Volumes, the current music and the background state
 * are recorded whether or not a player is there, and attach() replays them to a new one. detach()
 * undoes an attachment and runs both before a replacement and at destruction.
 */
#include "JavaSoundDevice.h"

#include <iterator>

#include "PhoneLog.h"
#include "gg/jni/JavaMachine.h"

namespace gg::phone {
namespace {

constexpr const char* kPlayerClass = "org/glimmerglow/engine/SoundPlayer";

struct MethodName {
    const char* name;
    const char* signature;
};

// Indexed by the Method enum, so a new entry goes at the same position in both; the assert below
// checks the count, not the order.
constexpr MethodName kMethods[] = {
    {"preloadEffect", "(Ljava/lang/String;)V"},
    {"playEffect", "(Ljava/lang/String;ZFFF)V"},
    {"stopAllEffects", "()V"},
    {"playMusic", "(Ljava/lang/String;Z)V"},
    {"resumeMusic", "()V"},
    {"setMusicVolume", "(F)V"},
    {"setEffectsVolume", "(F)V"},
    {"pause", "()V"},
    {"resume", "()V"},
    {"release", "()V"},
};

static_assert(std::size(kMethods) == 10, "one name for each of JavaSoundDevice::Method");

// jvalue is a union: the member written must match the signature's letter, here F.
jvalue floatValue(float f) {
    jvalue v;
    v.f = f;
    return v;
}

jvalue boolValue(bool b) {
    jvalue v;
    v.z = b ? JNI_TRUE : JNI_FALSE;
    return v;
}

}  // namespace

JavaSoundDevice::~JavaSoundDevice() {
    if (JNIEnv* env = jni::JavaMachine::environment(vm_)) detach(env);
}

void JavaSoundDevice::detach(JNIEnv* env) {
    // Release goes out first because call() needs both player_ and its method id, which are
    // cleared next.
    if (!player_) return;
    call(Release);
    env->DeleteGlobalRef(player_);
    player_ = nullptr;
    for (auto& m : methods_) m = nullptr;
    for (auto& t : threw_) t = false;
    preloaded_.clear();
}

bool JavaSoundDevice::attach(JNIEnv* env, jobject player) {
    env->GetJavaVM(&vm_);
    // The old player goes before the new object is checked, so a refused object leaves the device
    // without a player.
    detach(env);
    if (player == nullptr) return true;
    jclass playerClass = env->FindClass(kPlayerClass);
    if (playerClass == nullptr) {
        env->ExceptionClear();
        phoneLog(LogPriority::Error, std::string("no class ") + kPlayerClass + ": the game stays silent");
        return false;
    }
    const bool isPlayer = env->IsInstanceOf(player, playerClass);
    env->DeleteLocalRef(playerClass);
    if (!isPlayer) {
        phoneLog(LogPriority::Warn, std::string("setSoundPlayer refused: the object is no ") + kPlayerClass);
        return false;
    }
    jclass cls = env->GetObjectClass(player);
    for (int i = 0; i < kMethodCount; ++i) {
        methods_[i] = env->GetMethodID(cls, kMethods[i].name, kMethods[i].signature);
        // A failed lookup leaves a Java exception pending, which must be cleared before the next
        // lookup; the null id makes call() skip the method.
        if (methods_[i] == nullptr) {
            env->ExceptionClear();
            phoneLog(LogPriority::Warn, std::string("the sound player has no method ") + kMethods[i].name + " " +
                                            kMethods[i].signature + ": those calls are skipped");
        }
    }
    env->DeleteLocalRef(cls);
    // The local reference ends with the native call, so a global one is kept. It must be set
    // before the replay below, which goes through call().
    player_ = env->NewGlobalRef(player);
    // What plays now, as the game set it before the player came.
    if (effectsVolume_) setEffectsVolume(*effectsVolume_);
    if (musicVolume_) setMusicVolume(*musicVolume_);
    if (music_) {
        jvalue args[2];
        args[1] = boolValue(music_->second);
        callWithFile(PlayMusic, music_->first, args);
    }
    // Comes after the replayed music, so that music started in the background is paused too.
    if (background_) call(Pause);
    return true;
}

void JavaSoundDevice::call(Method method, const jvalue* args) {
    if (!player_ || !methods_[method]) return;
    JNIEnv* env = jni::JavaMachine::environment(vm_);
    if (!env) return;
    env->CallVoidMethodA(player_, methods_[method], args);
    if (!env->ExceptionCheck()) return;
    env->ExceptionClear();
    if (!threw_[method]) phoneLog(LogPriority::Warn, std::string("the sound player's ") + kMethods[method].name + " threw; the game goes on");
    threw_[method] = true;
}

// args[0] is the file; the caller fills the rest.
void JavaSoundDevice::callWithFile(Method method, const std::string& file, jvalue* args) {
    // Checked here as well as in call(), so no Java string is made for a call that would be
    // dropped.
    if (!player_ || !methods_[method]) return;
    JNIEnv* env = jni::JavaMachine::environment(vm_);
    if (!env) return;
    jstring name = env->NewStringUTF(file.c_str());
    if (name == nullptr) {
        env->ExceptionClear();
        return;
    }
    args[0].l = name;
    call(method, args);
    // Freed at once, since one native call may play many sounds and local references would pile up
    // until it returns.
    env->DeleteLocalRef(name);
}

void JavaSoundDevice::playEffect(const SoundFile& sound, bool loop, float pitch, float pan, float gain) {
    // insert() reports true only for a file not yet in the set: the first play sends Preload and
    // PlayEffect, the second PlayEffect alone.
    if (preloaded_.insert(sound.file()).second) {
        jvalue args[1];
        callWithFile(Preload, sound.file(), args);
    }
    jvalue args[5];
    args[1] = boolValue(loop);
    args[2] = floatValue(pitch);
    args[3] = floatValue(pan);
    args[4] = floatValue(gain);
    callWithFile(PlayEffect, sound.file(), args);
}

void JavaSoundDevice::stopAllEffects() { call(StopAll); }

void JavaSoundDevice::playMusic(const SoundFile& sound, bool loop) {
    music_.emplace(sound.file(), loop);
    jvalue args[2];
    args[1] = boolValue(loop);
    callWithFile(PlayMusic, sound.file(), args);
}

void JavaSoundDevice::resumeMusic() { call(ResumeMusic); }

void JavaSoundDevice::setMusicVolume(float v) {
    musicVolume_ = v;
    const jvalue args[1] = {floatValue(v)};
    call(MusicVolume, args);
}

void JavaSoundDevice::setEffectsVolume(float v) {
    effectsVolume_ = v;
    const jvalue args[1] = {floatValue(v)};
    call(EffectsVolume, args);
}

void JavaSoundDevice::onBackground() {
    background_ = true;
    call(Pause);
}

void JavaSoundDevice::onForeground() {
    background_ = false;
    call(Resume);
}

}  // namespace gg::phone
