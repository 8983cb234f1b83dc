#include "gg/Audio.h"

#include <sys/stat.h>

#include "gg/Trace.h"

namespace gg {

namespace {

TraceEvent volumeEvent(const char* which, float v) {
    TraceEvent e{"volume", {}};
    e.add("which", std::string(which)).add("v", double(v));
    return e;
}

// The full path of a sound file, reported as an asset look-up when asset events are on.
std::string resolve(const std::string& assetDir, const std::string& file, const Trace& trace) {
    std::string path = assetDir + "/" + file;
    if (trace.assetEvents()) {
        struct stat st {};
        trace.asset("sound", file, ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode));
    }
    return path;
}

}  // namespace

Audio::Audio(std::unique_ptr<AudioDevice> device, std::string assetDir, Trace& trace)
    : device_(device ? std::move(device) : std::make_unique<SilentAudioDevice>()),
      assetDir_(std::move(assetDir)),
      trace_(trace) {}

Audio::~Audio() = default;

void Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const std::string path = resolve(assetDir_, file, trace_);
    TraceEvent e{"sfx", {}};
    e.add("file", file).add("loop", loop);
    trace_.emit(e);
    device_->playEffect(path, loop, pitch, pan, gain);
}

void Audio::stopAllEffects() {
    trace_.emit(TraceEvent{"sfx_stop_all", {}});
    device_->stopAllEffects();
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = resolve(assetDir_, file, trace_);
    TraceEvent e{"music", {}};
    e.add("file", file).add("loop", loop);
    trace_.emit(e);
    device_->playMusic(path, loop);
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
