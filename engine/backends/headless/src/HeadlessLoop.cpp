#include "gg/headless/HeadlessLoop.h"

#include "gg/Session.h"
#include "gg/headless/RecordingAudioDevice.h"

namespace gg::headless {

// No sound is heard, but a missing or empty sound file is reported as the window reports it.
std::unique_ptr<AudioDevice> HeadlessLoop::createAudioDevice() {
    return std::make_unique<RecordingAudioDevice>(/*keepCalls=*/false);
}

bool HeadlessLoop::createSurface(std::string*) { return true; }

bool HeadlessLoop::runFrame(Session& session) {
    if (quit_) return false;
    session.frame();
    return true;
}

}  // namespace gg::headless
