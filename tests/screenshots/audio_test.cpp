// SDL2_mixer sound, heard through SDL's disk audio driver: the mix is written to a file a
// little faster than real time, and the test counts the sample frames that carry sound.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gg/AssetSource.h"
#include "gg/desktop/MixerAudioDevice.h"
#include "gg/desktop/Terminal.h"
#include "MixerLibrary.h"

namespace {

/// Whether SDL2_mixer is mapped into this process.
bool mixerMapped() {
    void* handle = dlopen(gg::desktop::MixerLibrary::defaultLibrary(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // only the reference NOLOAD took
    return handle != nullptr;
}

constexpr int kRate = 44100;
constexpr size_t kClipFrames = kRate / 5;  // 0.2 s
constexpr size_t kFrameBytes = 4;          // 16-bit stereo

std::filesystem::path tempDir() { return std::filesystem::temp_directory_path() / ("gg-audio-" + std::to_string(getpid())); }

std::string tempFile(const std::string& name) {
    std::filesystem::create_directories(tempDir());
    return (tempDir() / name).string();
}

/// A 0.2 s 16-bit stereo square wave at the mixer's rate, so no resampling changes it.
std::string writeClip() {
    const std::string path = tempFile("clip.wav");
    std::vector<int16_t> samples;
    for (size_t i = 0; i < kClipFrames; ++i) {
        const int16_t v = (i / 50) % 2 ? 8000 : -8000;
        samples.push_back(v);
        samples.push_back(v);
    }
    const auto dataBytes = uint32_t(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + dataBytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(kRate),
        u32(kRate * 4), u16(4), u16(16), out.write("data", 4), u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(dataBytes));
    return path;
}

/// Opens the mixer on the disk driver, runs play, lets at least `clips` clip lengths of mix be
/// written, closes the device and returns how many frames of the mix were not silent.
size_t soundingFrames(const std::function<void(gg::AudioDevice&)>& play, size_t clips = 6) {
    const std::string out = tempFile("mix.raw");
    std::filesystem::remove(out);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    std::vector<std::string> warnings;
    auto device = gg::desktop::MixerAudioDevice::open(warnings);
    EXPECT_NE(dynamic_cast<gg::desktop::MixerAudioDevice*>(device.get()), nullptr);
    const uintmax_t start = std::filesystem::exists(out) ? std::filesystem::file_size(out) : 0;
    play(*device);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline &&
           (!std::filesystem::exists(out) || std::filesystem::file_size(out) < start + clips * kClipFrames * kFrameBytes)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    device.reset();
    std::ifstream in(out, std::ios::binary);
    size_t sounding = 0;
    int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) sounding += (frame[0] != 0 || frame[1] != 0);
    return sounding;
}

TEST(MixerAudio, EffectsAndMusicPlayLoopAndFollowTheirVolumes) {
    gg::FolderAssetSource folder(tempDir().string());
    gg::MemoryAssetSource memory;
    memory.add("held.wav", [] {
        std::ifstream in(writeClip(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }());
    const gg::SoundFile clip(folder, "clip.wav");
    const gg::SoundFile missing(folder, "clip.wav.missing");
    const gg::SoundFile held(memory, "held.wav");
    struct Case {
        const char* what;
        std::function<void(gg::AudioDevice&)> play;
        size_t minFrames, maxFrames;
    };
    const size_t loopMin = 3 * kClipFrames;
    const Case cases[] = {
        {"effect once", [&](gg::AudioDevice& d) { d.playEffect(clip, false, 1, 0, 1); }, kClipFrames - 10, kClipFrames},
        {"effect looping", [&](gg::AudioDevice& d) { d.playEffect(clip, true, 1, 0, 1); }, loopMin, SIZE_MAX},
        {"effects volume 0", [&](gg::AudioDevice& d) { d.setEffectsVolume(0), d.playEffect(clip, true, 1, 0, 1); }, 0, 0},
        {"effect gain 0", [&](gg::AudioDevice& d) { d.playEffect(clip, true, 1, 0, 0); }, 0, 0},
        {"effects stopped", [&](gg::AudioDevice& d) { d.playEffect(clip, true, 1, 0, 1), d.stopAllEffects(); }, 0, 1024},
        {"music looping", [&](gg::AudioDevice& d) { d.playMusic(clip, true); }, loopMin, SIZE_MAX},
        {"music volume 0", [&](gg::AudioDevice& d) { d.setMusicVolume(0), d.playMusic(clip, true); }, 0, 0},
        {"missing files are skipped",
         [&](gg::AudioDevice& d) {
             d.playEffect(missing, false, 1, 0, 1);
             d.playMusic(missing, true);
             d.playEffect(missing, false, 1, 0, 1);
         },
         0, 0},
        // Served from memory: the music streams from the device's own copy of the bytes.
        {"effect from memory", [&](gg::AudioDevice& d) { d.playEffect(held, false, 1, 0, 1); }, kClipFrames - 10, kClipFrames},
        {"music from memory", [&](gg::AudioDevice& d) { d.playMusic(held, true); }, loopMin, SIZE_MAX},
        {"paused in the background", [&](gg::AudioDevice& d) { d.onBackground(), d.playEffect(clip, true, 1, 0, 1), d.playMusic(clip, true); }, 0, 0},
        {"resumed in the foreground",
         [&](gg::AudioDevice& d) { d.onBackground(), d.playMusic(clip, true), d.onForeground(); }, loopMin, SIZE_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t frames = soundingFrames(c.play);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
    }
    std::filesystem::remove_all(tempDir());
}

// Without a device the mixer and its decoders' libraries are never loaded.
TEST(MixerAudio, NoAudioDeviceGivesSilence) {
    const bool mappedBefore = mixerMapped();  // another test in this process may have loaded it
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> warnings;
    auto device = gg::desktop::MixerAudioDevice::open(warnings);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<gg::SilentAudioDevice*>(device.get()), nullptr);
    if (!mappedBefore) {
        EXPECT_FALSE(mixerMapped());
    }
    gg::MemoryAssetSource none;
    device->playEffect(gg::SoundFile(none, "anything.mp3"), true, 1, 0, 1);  // and it takes calls
}

// Where no sound card exists, ALSA writes its configuration errors to standard error while it
// is probed: none reaches the terminal, and the one line to log says the game plays silently.
// The opening writes nothing itself (it runs on a thread of its own; the line is logged when the
// main thread takes the device over).
TEST(MixerAudio, NoSoundCardSaysSoInOneLine) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:97", 1);  // a card no machine has
    gg::desktop::keepTerminal();     // as the window does when it opens, before the capture below
    testing::internal::CaptureStderr();
    std::vector<std::string> warnings;
    auto device = gg::desktop::MixerAudioDevice::open(warnings);
    const std::string said = testing::internal::GetCapturedStderr();
    unsetenv("AUDIODEV");
    ASSERT_NE(device, nullptr);
    ASSERT_NE(dynamic_cast<gg::SilentAudioDevice*>(device.get()), nullptr) << "a sound card hw:97 exists here";
    EXPECT_EQ(said, "");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("no audio device, playing silently: ", 0), 0u) << warnings[0];
}

// A mixer that cannot be loaded is a one-line reason, and a library that is no mixer is let go.
TEST(MixerAudio, UnloadableMixerSaysWhy) {
    const struct {
        const char* library;
        const char* reason;
    } cases[] = {
        {"libSDL2_mixer-no-such-version.so", "cannot load SDL_mixer: libSDL2_mixer-no-such-version.so: cannot open"},
        {"libSDL2-2.0.so.0", "cannot load SDL_mixer: libSDL2-2.0.so.0 has no Mix_Init"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        std::string error;
        EXPECT_FALSE(gg::desktop::MixerLibrary::open(c.library, &error).has_value());
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    std::string error;
    EXPECT_TRUE(gg::desktop::MixerLibrary::open(gg::desktop::MixerLibrary::defaultLibrary(), &error)) << error;
}

}  // namespace
