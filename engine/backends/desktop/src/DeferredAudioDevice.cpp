/*
 * Stands in for the real sound device while that one opens on its own thread. Volumes, the latest
 * music and the background state asked for meanwhile are kept and replayed by takeOver(); effects
 * are dropped. The thread writes made_, warnings_ and opened_, and the first two are read only
 * after the join, so they need no lock.
 */
#include "gg/desktop/DeferredAudioDevice.h"

#include "DesktopLog.h"

namespace gg::desktop {

DeferredAudioDevice::DeferredAudioDevice(Opener open, DeferredAudioDevice** slot)
    : open_(std::move(open)), slot_(slot) {
    if (slot_) *slot_ = this;
}

DeferredAudioDevice::~DeferredAudioDevice() {
    // Clears the slot only if it still points here, so another device registered since keeps its
    // place.
    if (slot_ && *slot_ == this) *slot_ = nullptr;
    // The thread writes to members of this object, so it must end before they are destroyed.
    if (opening_.joinable()) opening_.join();
    // What the thread made but was never taken over closes with made_, here on this thread.
}

void DeferredAudioDevice::startOpening() {
    if (device_ || opening_.joinable()) return;
    opening_ = std::thread([this] {
        if (open_) made_ = open_(warnings_);
        // Set last, so once poll() sees it the join in takeOver() hardly waits.
        opened_.store(true, std::memory_order_release);
    });
}

void DeferredAudioDevice::poll() {
    if (!device_ && opening_.joinable() && opened_.load(std::memory_order_acquire)) takeOver();
}

void DeferredAudioDevice::open() {
    if (device_) return;
    startOpening();
    // Unlike poll(), this blocks until the thread has finished.
    takeOver();
}

void DeferredAudioDevice::takeOver() {
    opening_.join();
    device_ = std::move(made_);
    if (!device_) device_ = std::make_unique<SilentAudioDevice>();
    for (const std::string& line : warnings_) desktopLog(LogPriority::Warn, line);
    warnings_.clear();
    // A volume that was not asked for leaves the device's own setting.
    if (musicVolume_) device_->setMusicVolume(*musicVolume_);
    if (effectsVolume_) device_->setEffectsVolume(*effectsVolume_);
    if (background_) device_->onBackground();  // before the music, which then waits for the foreground
    if (music_) device_->playMusic(*music_, musicLoops_);
    music_.reset();
}

void DeferredAudioDevice::playEffect(const SoundFile& sound, bool loop, float pitch, float pan, float gain) {
    if (device_) device_->playEffect(sound, loop, pitch, pan, gain);
}

void DeferredAudioDevice::stopAllEffects() {
    if (device_) device_->stopAllEffects();
}

void DeferredAudioDevice::playMusic(const SoundFile& sound, bool loop) {
    if (device_) return device_->playMusic(sound, loop);
    music_ = sound;
    musicLoops_ = loop;
}

void DeferredAudioDevice::resumeMusic() {
    if (device_) device_->resumeMusic();
}

void DeferredAudioDevice::setMusicVolume(float v) {
    if (device_) return device_->setMusicVolume(v);
    musicVolume_ = v;
}

void DeferredAudioDevice::setEffectsVolume(float v) {
    if (device_) return device_->setEffectsVolume(v);
    effectsVolume_ = v;
}

void DeferredAudioDevice::onBackground() {
    if (device_) return device_->onBackground();
    background_ = true;
}

void DeferredAudioDevice::onForeground() {
    if (device_) return device_->onForeground();
    background_ = false;
}

}  // namespace gg::desktop
