// The loudness meter against EBU R128's reference tone, and the levelling of sounds of every
// shape (quiet, peaky, clipped, looping) to the pack's level under its peak ceiling.

#include <gtest/gtest.h>

#include <cmath>

#include "audio.hpp"
#include "loudness.hpp"

namespace assetgen {
namespace {

Buffer tone(double seconds, double freq, double amplitude) {
    Buffer b(samples_for(seconds));
    for (size_t i = 0; i < b.size(); ++i) b[i] = amplitude * std::sin(kTau * freq * double(i) / kSampleRate);
    return b;
}

TEST(Loudness, ReadsTheReferenceToneAsEbuR128Does) {
    // A 997 Hz sine at -20 dBFS in one channel: -23.0 LUFS, true peak -20 dBTP.
    const double amplitude = std::pow(10.0, -20.0 / 20);
    Loudness longer = measure_loudness(tone(4.0, 997, amplitude));
    EXPECT_FALSE(longer.momentary);
    EXPECT_NEAR(longer.lufs, -23.0, 0.1);
    EXPECT_NEAR(longer.true_peak, -20.0, 0.1);
    Loudness shorter = measure_loudness(tone(0.6, 997, amplitude));
    EXPECT_TRUE(shorter.momentary);
    EXPECT_NEAR(shorter.lufs, -23.0, 0.1);
}

TEST(Loudness, BringsSoundsOfEveryShapeToTheLevelUnderTheCeiling) {
    Rng rng(7);
    Buffer click(samples_for(0.08));  // all attack: its first 20 ms carry nearly everything
    for (size_t i = 0; i < click.size(); ++i) click[i] = std::exp(-double(i) / samples_for(0.01)) * rng.uniform(-1, 1);
    Buffer clipped = tone(1.0, 440, 3.0);
    for (double& s : clipped) s = std::clamp(s, -1.0, 1.0);
    struct Case {
        const char* what;
        Buffer samples;
        Level level;
        bool loop;
    } cases[] = {
        {"a quiet tone", tone(1.0, 660, 0.001), kEffectLevel, false},
        {"a click", click, kEffectLevel, false},
        {"a clipped tone", clipped, kEffectLevel, false},
        {"a loop of noise", white_noise(samples_for(2.0), rng), kEffectLevel, true},
        {"music", tone(8.0, 220, 0.9), kMusicLevel, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes;
        try {
            bytes = finish_sound(c.samples, c.level, c.loop, 5);
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.what << ": " << e.what();
            continue;
        }
        DecodedSound d = decode_mp3(bytes);
        ASSERT_FALSE(d.samples.empty()) << c.what;
        Loudness heard = measure_loudness(d.samples.data(), d.samples.size(), d.rate, d.channels);
        EXPECT_NEAR(heard.lufs, c.level.lufs, kLevelTolerance) << c.what;
        EXPECT_LE(heard.true_peak, c.level.ceiling) << c.what;
        EXPECT_EQ(d.samples.size(), c.samples.size()) << c.what;
    }
}

TEST(Loudness, RefusesSoundsThatCannotReachTheLevel) {
    // Silence, and a 2 ms tick that would have to be a wall of sound to be heard at the level.
    Buffer tick(samples_for(0.2), 0.0);
    for (size_t i = 0; i < samples_for(0.002); ++i) tick[i] = i % 2 ? 0.5 : -0.5;
    EXPECT_THROW((void)finish_sound(Buffer(samples_for(0.5), 0.0), kEffectLevel, false, 5), std::runtime_error);
    EXPECT_THROW((void)finish_sound(tick, kEffectLevel, false, 5), std::runtime_error);
}

}  // namespace
}  // namespace assetgen
