#include "gg/headless/RecordingAudioDevice.h"

namespace gg::headless {

namespace {

AudioCall call(AudioCall::Kind kind) {
    AudioCall c;
    c.kind = kind;
    return c;
}

}  // namespace

void RecordingAudioDevice::playEffect(const SoundFile& sound, bool loop, float pitch, float pan, float gain) {
    AudioCall c = call(AudioCall::Kind::PlayEffect);
    c.path = sound.path();
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    calls_.push_back(std::move(c));
}

void RecordingAudioDevice::stopAllEffects() { calls_.push_back(call(AudioCall::Kind::StopAllEffects)); }

void RecordingAudioDevice::playMusic(const SoundFile& sound, bool loop) {
    AudioCall c = call(AudioCall::Kind::PlayMusic);
    c.path = sound.path();
    c.loop = loop;
    calls_.push_back(std::move(c));
}

void RecordingAudioDevice::resumeMusic() { calls_.push_back(call(AudioCall::Kind::ResumeMusic)); }

void RecordingAudioDevice::setMusicVolume(float v) {
    AudioCall c = call(AudioCall::Kind::MusicVolume);
    c.volume = v;
    calls_.push_back(std::move(c));
}

void RecordingAudioDevice::setEffectsVolume(float v) {
    AudioCall c = call(AudioCall::Kind::EffectsVolume);
    c.volume = v;
    calls_.push_back(std::move(c));
}

void RecordingAudioDevice::onBackground() { calls_.push_back(call(AudioCall::Kind::Background)); }

void RecordingAudioDevice::onForeground() { calls_.push_back(call(AudioCall::Kind::Foreground)); }

}  // namespace gg::headless
