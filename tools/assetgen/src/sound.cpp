// Sounds synthesised in code (seeded noise, so the same every run): button clicks and chimes,
// swishes and sparkles, and the spa tools' loops. Looping sounds are made periodic (their filters
// are run over the repeated signal and their tails wrap to the start) so that they loop without
// a click; every sound is brought to the pack's loudness (loudness.hpp) and encoded as MP3.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio.hpp"
#include "loudness.hpp"
#include "recipes.hpp"

namespace assetgen {
namespace {

constexpr int kRate = kSampleRate;

/// Runs `filter` over the periodic signal twice and keeps the second pass, so the result is
/// periodic too and loops without a click.
template <typename F>
Buffer filter_periodic(const Buffer& in, F filter) {
    Buffer out(in.size());
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < in.size(); ++i) out[i] = filter(in[i], i);
    return out;
}

/// LAME's VBR quality, 0 (best) to 9 (smallest).
int vbr_quality(const Params& p) { return p.integer("vbr", 7); }

/// A sound that plays once: faded out at its end, at the effects' level.
std::vector<uint8_t> one_shot(Buffer b, const Params& p) {
    fade_end(b);
    return finish_sound(std::move(b), kEffectLevel, false, vbr_quality(p));
}

/// A sound that loops while a tool is held, at the effects' level.
std::vector<uint8_t> loop(Buffer b, const Params& p) { return finish_sound(std::move(b), kEffectLevel, true, vbr_quality(p)); }

// ---- recipes: short effects ------------------------------------------------------------------

// A crisp button click: a bright pop over a tick of noise.
std::vector<uint8_t> click(const Params& p, uint64_t seed) {
    Rng rng(seed);
    Buffer b(samples_for(0.09));
    double f = p.number("pitch", 1800);
    Biquad bp = Biquad::make("bandpass", 3500, 1.2);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        b[i] = 0.8 * std::exp(-t / 0.006) * std::sin(kTau * f * t * (1 - 0.3 * t / 0.09)) +
               0.5 * std::exp(-t / 0.003) * bp(rng.uniform(-1, 1));
    }
    return one_shot(std::move(b), p);
}

// A soft wooden tap: a low knock whose pitch drops.
std::vector<uint8_t> tap(const Params& p, uint64_t seed) {
    Rng rng(seed);
    Buffer b(samples_for(0.16));
    double f0 = p.number("pitch", 700), phase = 0;
    Biquad lp = Biquad::make("lowpass", 1500, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        phase += kTau * f0 * (0.65 + 0.35 * std::exp(-t / 0.02)) / kRate;
        b[i] = std::exp(-t / 0.035) * std::sin(phase) + 0.3 * std::exp(-t / 0.004) * lp(rng.uniform(-1, 1));
    }
    return one_shot(std::move(b), p);
}

// A chime: the notes struck one after another (an arpeggio of praise), optionally held
// together at the end and dusted with sparkles.
std::vector<uint8_t> chime(const Params& p, uint64_t seed) {
    Rng rng(seed);
    double seconds = p.number("seconds");
    Buffer b(samples_for(seconds));
    std::vector<double> notes = note_list(p, "notes");
    double step = p.number("step"), decay = p.number("decay");
    std::string timbre = p.text("timbre", "bell");
    for (size_t i = 0; i < notes.size(); ++i) add_struck(b, step * double(i), notes[i], 1.0, decay, timbre);
    if (p.has("chord")) {
        double at = step * double(notes.size());
        for (double f : note_list(p, "chord")) add_struck(b, at, f, 0.6, decay * 1.5, timbre);
    }
    int sparkles = p.integer("sparkles", 0);
    if (sparkles > 0) add_sparkles(b, step * double(notes.size()), seconds * 0.5, sparkles, 0.25, rng);
    return one_shot(std::move(b), p);
}

// A magic swish: noise through a band-pass that sweeps up, with twinkles on top.
std::vector<uint8_t> swish(const Params& p, uint64_t seed) {
    Rng rng(seed);
    double seconds = p.number("seconds");
    Buffer b(samples_for(seconds));
    double lo = p.number("from"), hi = p.number("to");
    Biquad bp = Biquad::make("bandpass", lo, 1.5);
    for (size_t i = 0; i < b.size(); ++i) {
        double u = double(i) / double(b.size());
        bp.retune("bandpass", lo * std::pow(hi / lo, u), 1.5);
        double env = std::sin(M_PI * std::min(1.0, u * 1.15));
        b[i] = env * bp(rng.uniform(-1, 1));
    }
    Buffer twinkles(b.size());
    add_sparkles(twinkles, seconds * 0.3, seconds * 0.5, p.integer("sparkles", 5), 0.12, rng);
    for (size_t i = 0; i < b.size(); ++i) b[i] += twinkles[i];
    return one_shot(std::move(b), p);
}

// Fairy dust: a shower of high tinkles.
std::vector<uint8_t> sparkle(const Params& p, uint64_t seed) {
    Rng rng(seed);
    double seconds = p.number("seconds");
    Buffer b(samples_for(seconds));
    add_sparkles(b, 0.0, seconds * 0.6, p.integer("count"), 1.0, rng);
    add_struck(b, 0.0, note_frequency(p.text("base", "E6")), 0.8, 0.4, "bell");
    return one_shot(std::move(b), p);
}

// ---- recipes: loops --------------------------------------------------------------------------

double loop_seconds(const Params& p) { return p.number("seconds", 2.0); }

/// Cycles of a modulation that fit the loop a whole number of times.
double loop_rate(double wanted_hz, double seconds) { return std::max(1.0, std::round(wanted_hz * seconds)) / seconds; }

// A shower: broad water hiss with a gentle flutter and droplet patter.
std::vector<uint8_t> shower_hiss(const Params& p, uint64_t seed) {
    Rng rng(seed);
    double seconds = loop_seconds(p);
    Buffer noise = white_noise(samples_for(seconds), rng);
    Biquad hp = Biquad::make("highpass", p.number("low", 500), 0.7);
    Biquad lp = Biquad::make("lowpass", p.number("high", 6000), 0.7);
    double flutter = loop_rate(7, seconds);
    Buffer b = filter_periodic(noise, [&](double x, size_t i) {
        double t = double(i) / kRate;
        return lp(hp(x)) * (0.85 + 0.15 * std::sin(kTau * flutter * t));
    });
    for (int k = 0; k < int(seconds * 30); ++k) add_struck(b, rng.uniform(0, seconds), rng.uniform(1500, 3500), 0.15, 0.01, "marimba", true);
    return loop(std::move(b), p);
}

// Steam: a soft high hiss that breathes in and out.
std::vector<uint8_t> steam_hiss(const Params& p, uint64_t seed) {
    Rng rng(seed);
    double seconds = loop_seconds(p);
    Buffer noise = white_noise(samples_for(seconds), rng);
    Biquad hp = Biquad::make("highpass", p.number("low", 2500), 0.7);
    Biquad lp = Biquad::make("lowpass", p.number("high", 9000), 0.7);
    double breath = loop_rate(0.5, seconds);
    Buffer b = filter_periodic(noise, [&](double x, size_t i) {
        double t = double(i) / kRate;
        return lp(hp(x)) * (0.6 + 0.4 * std::sin(kTau * breath * t));
    });
    return loop(std::move(b), p);
}

// A towel rubbing: mid-band noise swelling with each stroke.
std::vector<uint8_t> towel_rub(const Params& p, uint64_t seed) {
    Rng rng(seed);
    double seconds = loop_seconds(p);
    Buffer noise = white_noise(samples_for(seconds), rng);
    Biquad bp = Biquad::make("bandpass", p.number("centre", 1100), 0.9);
    Biquad lp = Biquad::make("lowpass", 3500, 0.7);
    double strokes = loop_rate(p.number("strokes", 3), seconds);
    Buffer b = filter_periodic(noise, [&](double x, size_t i) {
        double t = double(i) / kRate;
        double s = std::abs(std::sin(M_PI * strokes * t));
        return lp(bp(x)) * (0.15 + std::pow(s, 1.5));
    });
    return loop(std::move(b), p);
}

// Cream being spread: wet squelches, low noise through a resonant band that slides up.
std::vector<uint8_t> cream_squish(const Params& p, uint64_t seed) {
    Rng rng(seed);
    double seconds = loop_seconds(p);
    Buffer noise = white_noise(samples_for(seconds), rng);
    double per_second = loop_rate(p.number("squishes", 2), seconds);
    Biquad bp = Biquad::make("bandpass", 300, 6);
    Biquad lp = Biquad::make("lowpass", 1800, 0.7);
    Buffer b = filter_periodic(noise, [&](double x, size_t i) {
        double t = double(i) / kRate;
        double u = std::fmod(t * per_second, 1.0);  // 0..1 within one squish
        bp.retune("bandpass", 250 + 700 * u, 5);
        double env = std::sin(M_PI * std::min(1.0, u / 0.7));
        return lp(bp(x)) * env * env + 0.05 * lp(x);
    });
    return loop(std::move(b), p);
}

constexpr Recipe kRecipes[] = {
    {"click", AssetKind::Sound, nullptr, click},
    {"tap", AssetKind::Sound, nullptr, tap},
    {"chime", AssetKind::Sound, nullptr, chime},
    {"swish", AssetKind::Sound, nullptr, swish},
    {"sparkle", AssetKind::Sound, nullptr, sparkle},
    {"shower_hiss", AssetKind::Sound, nullptr, shower_hiss},
    {"steam_hiss", AssetKind::Sound, nullptr, steam_hiss},
    {"towel_rub", AssetKind::Sound, nullptr, towel_rub},
    {"cream_squish", AssetKind::Sound, nullptr, cream_squish},
};

}  // namespace

std::span<const Recipe> sound_recipes() { return kRecipes; }

}  // namespace assetgen
