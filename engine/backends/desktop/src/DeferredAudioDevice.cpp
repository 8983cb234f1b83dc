#include "gg/desktop/DeferredAudioDevice.h"

namespace gg::desktop {

DeferredAudioDevice::DeferredAudioDevice(std::function<std::unique_ptr<AudioDevice>()> open, DeferredAudioDevice** slot)
    : open_(std::move(open)), slot_(slot) {
    if (slot_) *slot_ = this;
}

DeferredAudioDevice::~DeferredAudioDevice() {
    if (slot_ && *slot_ == this) *slot_ = nullptr;
}

void DeferredAudioDevice::open() {
    if (device_) return;
    device_ = open_ ? open_() : nullptr;
    if (!device_) device_ = std::make_unique<SilentAudioDevice>();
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
