#pragma once
// The building blocks every sound recipe shares: mono sample buffers at the pack's rate, notes,
// filters, struck voices and sparkles, and the MP3 codec (libmp3lame out, libmpg123 back in).

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.hpp"
#include "params.hpp"

namespace assetgen {

/// Every sound of the pack is mono at this rate.
constexpr int kSampleRate = 22050;
constexpr double kTau = 6.283185307179586;

using Buffer = std::vector<double>;

[[nodiscard]] size_t samples_for(double seconds);

/// "A4" = 440 Hz; sharps as "C#5", flats as "Bb4".
[[nodiscard]] double note_frequency(const std::string& name);
/// The MIDI key of a note name ("C4" = 60).
[[nodiscard]] int note_key(const std::string& name);
[[nodiscard]] std::vector<std::string> split(const std::string& text, char sep);
/// The frequencies of a comma-separated list of notes.
[[nodiscard]] std::vector<double> note_list(const Params& p, const char* key);

/// RBJ biquad.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    /// `type` is "lowpass", "highpass" or "bandpass" (0 dB peak); `rate` the signal's rate.
    static Biquad make(const char* type, double freq, double q, double rate = kSampleRate);
    /// Changes the coefficients, keeping the state (for sweeps).
    void retune(const char* type, double freq, double q);
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

[[nodiscard]] Buffer white_noise(size_t n, Rng& rng);

/// Adds a struck note (bell, music box or marimba partials) at `start` seconds. With `wrap`,
/// what runs past the end continues at the start (for loops).
void add_struck(Buffer& out, double start, double freq, double amp, double decay, const std::string& timbre,
                bool wrap = false);

/// A short sparkle: `count` seeded high tinkles over `seconds` from `start`.
void add_sparkles(Buffer& out, double start, double seconds, int count, double amp, Rng& rng);

/// Fades the last 20 ms to silence (one-shot sounds).
void fade_end(Buffer& b);

/// Mono MP3, VBR quality 0 (best) to 9 (smallest), with the LAME info tag that lets decoders
/// drop the encoder's delay and padding (so that loops close without a gap).
[[nodiscard]] std::vector<uint8_t> encode_mp3(const Buffer& samples, int vbr_quality);

struct DecodedSound {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, -1..1
};
/// Decodes MP3 bytes gaplessly; no samples when they do not decode.
[[nodiscard]] DecodedSound decode_mp3(const std::vector<uint8_t>& bytes);

}  // namespace assetgen
