#include "gg/headless/HeadlessLoop.h"

#include "gg/Director.h"
#include "gg/Engine.h"
#include "gg/headless/RecordingAudioDevice.h"

namespace gg::headless {

// No sound is heard, but a missing or empty sound file is reported as the window reports it.
std::unique_ptr<AudioDevice> HeadlessLoop::createAudioDevice() {
    return std::make_unique<RecordingAudioDevice>(/*keepCalls=*/false);
}

bool HeadlessLoop::createSurface(std::string*) { return true; }

bool HeadlessLoop::runFrame(Engine& engine, Application&) {
    if (quit_) return false;
    ++clockFrames_;
    Director& director = engine.director();
    if (director.isAnimating()) {
        ++framesStarted_;
        director.tick(kFrameSeconds);
    }
    return true;
}

double HeadlessLoop::seconds() const { return double(clockFrames_) * kFrameSeconds; }

uint64_t HeadlessLoop::frameNumber(const Director&) const { return framesStarted_; }

}  // namespace gg::headless
