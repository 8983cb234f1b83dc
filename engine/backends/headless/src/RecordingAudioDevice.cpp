/*
 * Plays nothing: each audio request becomes an AudioCall, kept in order when the device was made
 * to keep calls and dropped otherwise. Requests that name a file also go through check(), which
 * reads the file and logs a warning when it could not be played. That happens whether or not calls
 * are kept.
 */
#include "gg/headless/RecordingAudioDevice.h"

#include "gg/Engine.h"
#include "gg/Log.h"

namespace gg::headless {

namespace {

AudioCall call(AudioCall::Kind kind) {
    AudioCall c;
    c.kind = kind;
    return c;
}

}  // namespace

void RecordingAudioDevice::record(AudioCall c) {
    if (keepCalls_) calls_.push_back(std::move(c));
}

void RecordingAudioDevice::check(const SoundFile& sound, const char* kind) {
    // Each path is checked once, whatever its kind: a missing file played three times gives one
    // warning, and a path first checked as a sound is not read again as music.
    if (!checked_.insert(sound.path()).second) return;
    // Filled in beforehand, so a failed read that leaves error untouched still yields a reason.
    ReadError error{true, "no such file"};
    const std::optional<std::string> bytes = sound.read(&error);
    std::string why;
    if (!bytes)
        why = error.missing ? "no such file" : error.reason;
    else if (bytes->empty())
        why = "empty file";
    else
        return;
    // The window's device writes this line, under its own backend's tag, when it cannot play it.
    if (Engine::exists())
        Engine::get().log().write(LogPriority::Warn, "headless", std::string("cannot play ") + kind + " '" + sound.path() + "': " + why);
}

void RecordingAudioDevice::playEffect(const SoundFile& sound, bool loop, float pitch, float pan, float gain) {
    AudioCall c = call(AudioCall::Kind::PlayEffect);
    c.path = sound.path();
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    check(sound, "sound");
    record(std::move(c));
}

void RecordingAudioDevice::stopAllEffects() { record(call(AudioCall::Kind::StopAllEffects)); }

void RecordingAudioDevice::playMusic(const SoundFile& sound, bool loop) {
    AudioCall c = call(AudioCall::Kind::PlayMusic);
    c.path = sound.path();
    c.loop = loop;
    check(sound, "music");
    record(std::move(c));
}

void RecordingAudioDevice::resumeMusic() { record(call(AudioCall::Kind::ResumeMusic)); }

void RecordingAudioDevice::setMusicVolume(float v) {
    AudioCall c = call(AudioCall::Kind::MusicVolume);
    c.volume = v;
    record(std::move(c));
}

void RecordingAudioDevice::setEffectsVolume(float v) {
    AudioCall c = call(AudioCall::Kind::EffectsVolume);
    c.volume = v;
    record(std::move(c));
}

void RecordingAudioDevice::onBackground() { record(call(AudioCall::Kind::Background)); }

void RecordingAudioDevice::onForeground() { record(call(AudioCall::Kind::Foreground)); }

}  // namespace gg::headless
