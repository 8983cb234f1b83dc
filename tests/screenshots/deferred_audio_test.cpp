// The window's sound device opens on a thread of its own after the first frame: what the game
// asked for before (the music, both volumes, the background) reaches the real device when the
// main thread takes it over, in an order that keeps the music waiting in the background; effects
// asked for before are not heard. Standard error is set aside while the device opens, and the
// game's own lines of that time still reach the terminal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "QuietStderr.h"
#include "gg/AssetSource.h"
#include "gg/desktop/DeferredAudioDevice.h"
#include "gg/desktop/Terminal.h"

namespace {

using gg::desktop::DeferredAudioDevice;

class RecordingDevice : public gg::AudioDevice {
public:
    explicit RecordingDevice(std::vector<std::string>& calls) : calls_(calls) {}
    ~RecordingDevice() override { calls_.push_back("closed"); }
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

/// An opening the test holds: it says when it has started and finishes only when let go, as
/// the sound library's probing takes its time.
struct HeldOpening {
    std::promise<void> started, letGo;
    std::shared_future<void> letGoSeen = letGo.get_future().share();
    int opened = 0;
    std::thread::id openedOn;

    /// Makes a RecordingDevice into calls, or none when silent; says warnings.
    DeferredAudioDevice::Opener opener(std::vector<std::string>& calls, bool silent = false,
                                       std::vector<std::string> warnings = {}) {
        return [this, &calls, silent, warnings](std::vector<std::string>& said) -> std::unique_ptr<gg::AudioDevice> {
            ++opened;
            openedOn = std::this_thread::get_id();
            started.set_value();
            letGoSeen.wait();
            said = warnings;
            if (silent) return nullptr;
            return std::make_unique<RecordingDevice>(calls);
        };
    }
};

/// Polls as the window does each frame until the device is taken over (at most ten seconds).
void pollUntilOpen(DeferredAudioDevice& device) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!device.isOpen() && std::chrono::steady_clock::now() < deadline) {
        device.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(DeferredAudio, WhatWasAskedBeforeTheHandoverReachesTheDeviceThenCallsPassStraightOn) {
    std::vector<std::string> calls;
    gg::MemoryAssetSource assets;
    DeferredAudioDevice* slot = nullptr;
    HeldOpening held;
    {
        DeferredAudioDevice device(held.opener(calls), &slot);
        EXPECT_EQ(slot, &device);
        device.setMusicVolume(0.5f);
        device.playMusic(gg::SoundFile(assets, "first.mp3"), true);
        device.startOpening();
        device.startOpening();  // once
        held.started.get_future().wait();
        // While the device opens, the main thread goes on asking.
        device.playMusic(gg::SoundFile(assets, "theme.mp3"), true);  // the last one asked for plays
        device.playEffect(gg::SoundFile(assets, "tap.mp3"), false, 1, 0, 1);
        device.onBackground();
        device.setEffectsVolume(0.8f);
        device.poll();  // not done yet: nothing to take over
        EXPECT_FALSE(device.isOpen());

        held.letGo.set_value();
        pollUntilOpen(device);
        ASSERT_TRUE(device.isOpen());
        EXPECT_EQ(held.opened, 1);
        EXPECT_NE(held.openedOn, std::this_thread::get_id());
        EXPECT_EQ(calls, (std::vector<std::string>{"music volume 5", "effects volume 8", "background", "music theme.mp3 loop"}));
        calls.clear();
        device.onForeground();
        device.playEffect(gg::SoundFile(assets, "tap.mp3"), false, 1, 0, 1);
        device.poll();
        device.open();  // already open: nothing opens again
        EXPECT_EQ(held.opened, 1);
        EXPECT_EQ(calls, (std::vector<std::string>{"foreground", "effect tap.mp3"}));
    }
    EXPECT_EQ(slot, nullptr);  // the platform no longer points at it
    EXPECT_EQ(calls.back(), "closed");
}

TEST(DeferredAudio, NoDeviceToOpenPlaysSilently) {
    DeferredAudioDevice device([](std::vector<std::string>&) { return std::unique_ptr<gg::AudioDevice>(); }, nullptr);
    device.open();  // opens and takes over at once
    EXPECT_TRUE(device.isOpen());
    gg::MemoryAssetSource assets;
    device.playMusic(gg::SoundFile(assets, "theme.mp3"), true);
}

// Quitting while the sound library still opens: the device waits for the opening (it cannot be
// cancelled), hands nothing to what it made and closes it.
TEST(DeferredAudio, DestroyedWhileOpeningWaitsAndClosesWhatWasMade) {
    std::vector<std::string> calls;
    gg::MemoryAssetSource assets;
    DeferredAudioDevice* slot = nullptr;
    HeldOpening held;
    std::thread finisher;
    {
        DeferredAudioDevice device(held.opener(calls), &slot);
        device.startOpening();
        device.playMusic(gg::SoundFile(assets, "theme.mp3"), true);
        held.started.get_future().wait();
        finisher = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            held.letGo.set_value();
        });
    }
    finisher.join();
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));
}

// In a process of its own, whose standard error is what the test reads as the terminal.
TEST(DeferredAudioDeathTest, LinesLoggedWhileTheDeviceOpensReachTheTerminalTheLibrarysDoNot) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            gg::desktop::keepTerminal();  // as the window does when it opens
            std::vector<std::string> calls;
            HeldOpening held;
            const auto probe = held.opener(calls, true, {"no audio device, playing silently: none here"});
            DeferredAudioDevice device(
                [&](std::vector<std::string>& warnings) {
                    // As the mixer opens: standard error set aside while the library probes.
                    const gg::desktop::QuietStderr quiet;
                    std::fputs("ALSA lib: the library's own line\n", stderr);
                    return probe(warnings);
                },
                nullptr);
            device.startOpening();
            held.started.get_future().wait();
            std::fputs("game: a line while the device opens\n", gg::desktop::terminal());
            held.letGo.set_value();
            pollUntilOpen(device);
            std::fputs("game: a line after\n", stderr);
            std::exit(device.isOpen() ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        testing::AllOf(testing::HasSubstr("game: a line while the device opens\n"),
                       // The opening's own warning, once, when the device is taken over.
                       testing::HasSubstr("glimmerglow: no audio device, playing silently: none here\ngame: a line after\n"),
                       testing::Not(testing::HasSubstr("library's own line"))));
}

}  // namespace
