#pragma once
// The phone's sound device: hands every effect and the music to the app's Java sound player
// (org.glimmerglow.engine.SoundPlayer: SoundPool and MediaPlayer on Android) through JNI, on the
// game's thread. Until the app hands it a player it plays nothing.

#include <jni.h>

#include <optional>
#include <string>
#include <unordered_set>

#include "gg/Audio.h"

namespace gg::phone {

class JavaSoundDevice final : public AudioDevice {
public:
    JavaSoundDevice() = default;
    /// Releases the player (its release()) and the library's reference to it.
    ~JavaSoundDevice() override;
    JavaSoundDevice(const JavaSoundDevice&) = delete;
    JavaSoundDevice& operator=(const JavaSoundDevice&) = delete;

    /// From now on sounds go to player (null: nowhere); a player had before is released. A
    /// method the player's class lacks is one log line and is never called. The player gets
    /// the volumes and the music that plays now (paused while the app is in the background).
    /// False when the object is no SoundPlayer.
    bool attach(JNIEnv* env, jobject player);

    void playEffect(const SoundFile& sound, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void playMusic(const SoundFile& sound, bool loop) override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    void onBackground() override;
    void onForeground() override;

private:
    /// The player's methods, in the order of kMethods (JavaSoundDevice.cpp).
    enum Method { Preload, PlayEffect, StopAll, PlayMusic, ResumeMusic, MusicVolume, EffectsVolume, Pause, Resume, Release, kMethodCount };

    void call(Method method, const jvalue* args = nullptr);
    void callWithFile(Method method, const std::string& file, jvalue* args);
    void detach(JNIEnv* env);

    JavaVM* vm_ = nullptr;
    jobject player_ = nullptr;  ///< a global reference
    jmethodID methods_[kMethodCount] = {};
    bool threw_[kMethodCount] = {};  ///< a method that threw is logged once
    std::unordered_set<std::string> preloaded_;
    std::optional<std::pair<std::string, bool>> music_;  ///< the music that plays, and whether it loops
    std::optional<float> musicVolume_;  ///< as the game set them (none: never)
    std::optional<float> effectsVolume_;
    bool background_ = false;
};

}  // namespace gg::phone
