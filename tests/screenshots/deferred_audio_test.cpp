// The window's sound device opens after the first frame: what the game asked for before (the
// music, both volumes, the background) reaches the real device when it opens, in an order that
// keeps the music waiting in the background; effects asked for before are not heard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gg/AssetSource.h"
#include "gg/desktop/DeferredAudioDevice.h"

namespace {

class RecordingDevice : public gg::AudioDevice {
public:
    explicit RecordingDevice(std::vector<std::string>& calls) : calls_(calls) {}
    void playEffect(const gg::SoundFile& s, bool, float, float, float) override { calls_.push_back("effect " + s.file()); }
    void stopAllEffects() override { calls_.push_back("stop effects"); }
    void playMusic(const gg::SoundFile& s, bool loop) override { calls_.push_back("music " + s.file() + (loop ? " loop" : "")); }
    void resumeMusic() override { calls_.push_back("resume"); }
    void setMusicVolume(float v) override { calls_.push_back("music volume " + std::to_string(int(v * 10))); }
    void setEffectsVolume(float v) override { calls_.push_back("effects volume " + std::to_string(int(v * 10))); }
    void onBackground() override { calls_.push_back("background"); }
    void onForeground() override { calls_.push_back("foreground"); }

private:
    std::vector<std::string>& calls_;
};

TEST(DeferredAudio, WhatWasAskedBeforeTheOpenReachesTheDeviceThenCallsPassStraightOn) {
    std::vector<std::string> calls;
    gg::MemoryAssetSource assets;
    gg::desktop::DeferredAudioDevice* slot = nullptr;
    {
        int opened = 0;
        gg::desktop::DeferredAudioDevice device(
            [&] {
                ++opened;
                return std::make_unique<RecordingDevice>(calls);
            },
            &slot);
        EXPECT_EQ(slot, &device);
        device.setMusicVolume(0.5f);
        device.playMusic(gg::SoundFile(assets, "first.mp3"), true);
        device.playMusic(gg::SoundFile(assets, "theme.mp3"), true);  // the last one asked for plays
        device.playEffect(gg::SoundFile(assets, "tap.mp3"), false, 1, 0, 1);
        device.onBackground();
        device.setEffectsVolume(0.8f);
        EXPECT_TRUE(calls.empty());
        EXPECT_FALSE(device.isOpen());

        device.open();
        device.open();  // once
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(calls, (std::vector<std::string>{"music volume 5", "effects volume 8", "background", "music theme.mp3 loop"}));
        calls.clear();
        device.onForeground();
        device.playEffect(gg::SoundFile(assets, "tap.mp3"), false, 1, 0, 1);
        EXPECT_EQ(calls, (std::vector<std::string>{"foreground", "effect tap.mp3"}));
    }
    EXPECT_EQ(slot, nullptr);  // the platform no longer points at it
}

TEST(DeferredAudio, NoDeviceToOpenPlaysSilently) {
    gg::desktop::DeferredAudioDevice device([] { return std::unique_ptr<gg::AudioDevice>(); }, nullptr);
    device.open();
    EXPECT_TRUE(device.isOpen());
    gg::MemoryAssetSource assets;
    device.playMusic(gg::SoundFile(assets, "theme.mp3"), true);
}

}  // namespace
