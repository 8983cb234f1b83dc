/*
 * Plays effects and music through a device, writing a trace event before each command is passed
 * on. The play calls first turn the name into a SoundFile, which carries both a path and a way to
 * read the bytes. With no device given, a silent one takes its place, so the other methods need no
 * null check.
 */
#include "gg/Audio.h"

#include "gg/AssetSource.h"
#include "gg/Trace.h"

namespace gg {

namespace {

TraceEvent volumeEvent(const char* which, float v) {
    TraceEvent e{"volume", {}};
    e.add("which", std::string(which)).add("v", double(v));
    return e;
}

}  // namespace

// path_ is built from file_ because the parameter has already been moved from, so file_ must stay
// declared before path_. The source is kept by pointer and must outlive this object.
SoundFile::SoundFile(AssetSource& source, std::string file)
    : source_(&source), file_(std::move(file)), path_(source.location(file_)) {}

std::optional<std::string> SoundFile::read(ReadError* error) const { return source_->read(file_, error); }

Audio::Audio(std::unique_ptr<AudioDevice> device, AssetSource& assets, Trace& trace)
    : device_(device ? std::move(device) : std::make_unique<SilentAudioDevice>()), assets_(assets), trace_(trace) {}

Audio::~Audio() = default;

// A sound file of the asset source, reported as an asset look-up when asset events are on.
SoundFile Audio::sound(const std::string& file) const {
    // The look-up only reports: a file that does not exist still goes on to the device.
    if (trace_.assetEvents()) trace_.asset("sound", file, assets_.exists(file));
    return SoundFile(assets_, file);
}

void Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const SoundFile s = sound(file);
    TraceEvent e{"sfx", {}};
    e.add("file", file).add("loop", loop);
    trace_.emit(e);
    device_->playEffect(s, loop, pitch, pan, gain);
}

void Audio::stopAllEffects() {
    trace_.emit(TraceEvent{"sfx_stop_all", {}});
    device_->stopAllEffects();
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    const SoundFile s = sound(file);
    TraceEvent e{"music", {}};
    e.add("file", file).add("loop", loop);
    trace_.emit(e);
    device_->playMusic(s, loop);
}

void Audio::resumeBackgroundMusic() {
    trace_.emit(TraceEvent{"music_resume", {}});
    device_->resumeMusic();
}

void Audio::setBackgroundMusicVolume(float v) {
    musicVolume_ = v;
    trace_.emit(volumeEvent("music", v));
    device_->setMusicVolume(v);
}

void Audio::setEffectsVolume(float v) {
    effectsVolume_ = v;
    trace_.emit(volumeEvent("sfx", v));
    device_->setEffectsVolume(v);
}

}  // namespace gg
