#include "loudness.hpp"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }
double gain_to_db(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

struct State {
    ebur128_state* st;
    ~State() { ebur128_destroy(&st); }
};

void scale(Buffer& b, double db) {
    double g = db_to_gain(db);
    for (double& s : b) s *= g;
}

/// Pulls the peaks down to `ceiling` (linear sample level) with a gain curve that holds for a
/// few milliseconds round each peak and eases in and out, so that it does not crackle.
void limit(Buffer& b, double ceiling, bool loop) {
    const long n = long(b.size());
    const long w = long(samples_for(0.003));
    auto at = [&](long i) -> long {
        if (loop) return ((i % n) + n) % n;
        return std::clamp(i, 0L, n - 1);
    };
    std::vector<double> need(b.size()), held(b.size());
    for (long i = 0; i < n; ++i) need[size_t(i)] = std::abs(b[size_t(i)]) > ceiling ? ceiling / std::abs(b[size_t(i)]) : 1.0;
    for (long i = 0; i < n; ++i) {
        double m = 1.0;
        for (long k = -w; k <= w; ++k) m = std::min(m, need[size_t(at(i + k))]);
        held[size_t(i)] = m;
    }
    // A moving average of the held curve stays under every sample's own need.
    for (long i = 0; i < n; ++i) {
        double sum = 0;
        for (long k = -w; k <= w; ++k) sum += held[size_t(at(i + k))];
        b[size_t(i)] *= sum / double(2 * w + 1);
    }
}

}  // namespace

Loudness measure_loudness(const float* samples, size_t frames, long rate, int channels) {
    Loudness result;
    result.seconds = double(frames) / double(rate);
    result.momentary = result.seconds < kShortSoundSeconds;
    State s{ebur128_init(unsigned(channels), static_cast<unsigned long>(rate), EBUR128_MODE_M | EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK)};
    if (s.st == nullptr) throw std::runtime_error("ebur128_init failed");
    const size_t chunk = size_t(rate / 100);  // 10 ms
    std::vector<float> silence(size_t(rate * 4 / 10) * size_t(channels), 0.0f);
    double loudest = -HUGE_VAL;
    auto add = [&](const float* data, size_t count) {
        for (size_t done = 0; done < count;) {
            size_t n = std::min(chunk, count - done);
            ebur128_add_frames_float(s.st, data + done * size_t(channels), n);
            done += n;
            double m = -HUGE_VAL;
            if (ebur128_loudness_momentary(s.st, &m) == EBUR128_SUCCESS) loudest = std::max(loudest, m);
        }
    };
    // A short sound is heard between silences: its windows start and end in silence.
    if (result.momentary) add(silence.data(), silence.size() / size_t(channels));
    add(samples, frames);
    if (result.momentary) add(silence.data(), silence.size() / size_t(channels));
    if (result.momentary) {
        result.lufs = loudest;
    } else if (ebur128_loudness_global(s.st, &result.lufs) != EBUR128_SUCCESS) {
        throw std::runtime_error("ebur128_loudness_global failed");
    }
    double peak = 0;
    for (int c = 0; c < channels; ++c) {
        double p = 0;
        ebur128_true_peak(s.st, unsigned(c), &p);
        peak = std::max(peak, p);
    }
    result.true_peak = gain_to_db(peak);
    return result;
}

Loudness measure_loudness(const Buffer& samples) {
    std::vector<float> f(samples.begin(), samples.end());
    return measure_loudness(f.data(), f.size(), kSampleRate, 1);
}

std::vector<uint8_t> finish_sound(Buffer b, Level level, bool loop, int vbr_quality) {
    if (b.empty()) throw std::runtime_error("no samples");
    // Before encoding, keep half a decibel of room: the encoder's rounding moves the peaks.
    const double ceiling = level.ceiling - 0.5;
    // Level, and where the peaks pass the ceiling pull them down and level again; each round
    // limits a little deeper under the ceiling (true peaks run over the samples' own).
    double margin = 0.3;
    for (int round = 0; round < 12; ++round) {
        Loudness m = measure_loudness(b);
        if (!std::isfinite(m.lufs)) throw std::runtime_error("the sound is silent");
        scale(b, level.lufs - m.lufs);
        m = measure_loudness(b);
        if (m.true_peak <= ceiling) break;
        limit(b, db_to_gain(ceiling - margin), loop);
        margin += std::min(1.0, 0.5 * (m.true_peak - ceiling));
    }
    Loudness m = measure_loudness(b);
    if (m.true_peak > ceiling) scale(b, ceiling - m.true_peak);  // too peaky: caught below

    for (int round = 0; round < 4; ++round) {
        std::vector<uint8_t> bytes = encode_mp3(b, vbr_quality);
        DecodedSound d = decode_mp3(bytes);
        if (d.samples.empty()) throw std::runtime_error("the encoded sound does not decode");
        Loudness heard = measure_loudness(d.samples.data(), d.samples.size() / size_t(d.channels), d.rate, d.channels);
        if (heard.true_peak > level.ceiling - 0.1) {
            scale(b, level.ceiling - 0.3 - heard.true_peak);
            continue;
        }
        // The encoder's low-pass moves the loudness a little: one more pass puts it back.
        const double off = level.lufs - heard.lufs;
        if (round < 2 && std::abs(off) > 0.3 && heard.true_peak + off <= level.ceiling - 0.3) {
            scale(b, off);
            continue;
        }
        if (std::abs(heard.lufs - level.lufs) > kLevelTolerance)
            throw std::runtime_error("the sound lands at " + std::to_string(heard.lufs) + " LUFS, not " +
                                     std::to_string(level.lufs) + ": it cannot be that loud under its peak ceiling");
        return bytes;
    }
    throw std::runtime_error("the encoded sound's peaks stay over the ceiling");
}

}  // namespace assetgen
