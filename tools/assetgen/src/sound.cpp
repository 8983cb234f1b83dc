// Sounds: synthesised in code (seeded noise, so the same every run) and encoded in-process as
// mono MP3 (VBR) with libmp3lame. Looping sounds are made periodic (their filters are run over the
// repeated signal and their tails wrap to the start), and every file carries a LAME info tag so
// that decoders can drop the encoder's delay and padding and loop without a gap.

#include <lame/lame.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.hpp"
#include "recipes.hpp"

namespace assetgen {
namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2 * M_PI;

using Buffer = std::vector<double>;

size_t samples_for(double seconds) { return size_t(std::lround(seconds * kRate)); }

// ---- notes -----------------------------------------------------------------------------------

/// "A4" = 440 Hz; sharps as "C#5", flats as "Bb4".
double note_frequency(const std::string& name) {
    static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note '" + name + "'");
    int s = semitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') ++s, ++i;
    else if (name[i] == 'b') --s, ++i;
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) throw std::invalid_argument("bad note '" + name + "'");
    int octave = name[i] - '0';
    int midi = 12 * (octave + 1) + s;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

std::vector<double> note_list(const Params& p, const char* key) {
    std::vector<double> freqs;
    for (const std::string& n : split(p.text(key), ',')) freqs.push_back(note_frequency(n));
    return freqs;
}

// ---- filters ---------------------------------------------------------------------------------

/// RBJ biquad.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad make(const char* type, double freq, double q) {
        Biquad f;
        double w = kTau * std::min(freq, kRate * 0.45) / kRate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
        double a0 = 1 + alpha;
        std::string t = type;
        if (t == "lowpass") {
            f.b0 = (1 - c) / 2; f.b1 = 1 - c; f.b2 = (1 - c) / 2;
        } else if (t == "highpass") {
            f.b0 = (1 + c) / 2; f.b1 = -(1 + c); f.b2 = (1 + c) / 2;
        } else {  // bandpass, 0 dB peak
            f.b0 = alpha; f.b1 = 0; f.b2 = -alpha;
        }
        f.a1 = -2 * c; f.a2 = 1 - alpha;
        f.b0 /= a0; f.b1 /= a0; f.b2 /= a0; f.a1 /= a0; f.a2 /= a0;
        return f;
    }
    /// Changes the coefficients, keeping the state (for sweeps).
    void retune(const char* type, double freq, double q) {
        Biquad n = make(type, freq, q);
        b0 = n.b0; b1 = n.b1; b2 = n.b2; a1 = n.a1; a2 = n.a2;
    }
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

Buffer white_noise(size_t n, Rng& rng) {
    Buffer b(n);
    for (double& s : b) s = rng.uniform(-1, 1);
    return b;
}

/// Runs `filter` over the periodic signal twice and keeps the second pass, so the result is
/// periodic too and loops without a click.
template <typename F>
Buffer filter_periodic(const Buffer& in, F filter) {
    Buffer out(in.size());
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < in.size(); ++i) out[i] = filter(in[i], i);
    return out;
}

// ---- voices ----------------------------------------------------------------------------------

/// Adds a struck note (bell, music box or marimba partials) at `start` seconds. With `wrap`,
/// what runs past the end continues at the start (for loops).
void add_struck(Buffer& out, double start, double freq, double amp, double decay, const std::string& timbre,
                bool wrap = false) {
    struct Partial { double ratio, amp, decay; };
    std::vector<Partial> partials;
    if (timbre == "marimba")
        partials = {{1, 1, 0.55}, {3.93, 0.25, 0.12}, {9.2, 0.06, 0.05}};
    else if (timbre == "musicbox")
        partials = {{1, 1, 1.0}, {2, 0.18, 0.5}, {3, 0.08, 0.3}, {5.1, 0.05, 0.15}};
    else  // bell
        partials = {{1, 1, 1.0}, {2.0, 0.45, 0.6}, {3.0, 0.22, 0.4}, {4.16, 0.16, 0.25}, {5.43, 0.08, 0.15}};
    size_t first = samples_for(start);
    size_t length = samples_for(decay * 5.0);
    for (size_t k = 0; k < length; ++k) {
        size_t i = first + k;
        if (i >= out.size()) {
            if (!wrap) break;
            i %= out.size();
        }
        double t = double(k) / kRate;
        double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (const Partial& p : partials) {
            double f = freq * p.ratio;
            if (f > kRate * 0.45) continue;
            v += p.amp * std::exp(-t / (decay * p.decay)) * std::sin(kTau * f * t);
        }
        out[i] += amp * attack * v;
    }
}

/// A short sparkle: seeded high tinkles over `seconds`.
void add_sparkles(Buffer& out, double start, double seconds, int count, double amp, Rng& rng) {
    for (int i = 0; i < count; ++i) {
        double t = start + rng.uniform(0, seconds);
        double f = 2000 + rng.uniform(0, 3500);
        add_struck(out, t, f, amp * rng.uniform(0.4, 1.0), 0.08, "bell");
    }
}

/// Scales to the given peak and fades the last milliseconds to silence (one-shot sounds).
void finish(Buffer& b, double peak, bool fade_end = true) {
    double m = 0;
    for (double s : b) m = std::max(m, std::abs(s));
    if (m > 0)
        for (double& s : b) s *= peak / m;
    if (fade_end) {
        size_t fade = std::min(b.size(), samples_for(0.02));
        for (size_t k = 0; k < fade; ++k) b[b.size() - 1 - k] *= double(k) / fade;
    }
}

// ---- encoding --------------------------------------------------------------------------------

std::vector<uint8_t> encode_mp3(const Buffer& samples, int vbr_quality) {
    lame_global_flags* gf = lame_init();
    if (gf == nullptr) throw std::runtime_error("lame_init failed");
    lame_set_num_channels(gf, 1);
    lame_set_in_samplerate(gf, kRate);
    lame_set_out_samplerate(gf, kRate);
    lame_set_mode(gf, MONO);
    // Variable bit rate: small files, and the info tag (which CBR drops at low rates) that
    // lets decoders trim the encoder's delay and padding.
    lame_set_VBR(gf, vbr_default);
    lame_set_VBR_quality(gf, float(vbr_quality));
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 1);
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        throw std::runtime_error("lame_init_params failed");
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = short(std::lround(std::clamp(samples[i], -1.0, 1.0) * 32767));
    std::vector<uint8_t> out(size_t(1.25 * pcm.size() + 7200) + 8192);
    int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
    if (n < 0) {
        lame_close(gf);
        throw std::runtime_error("lame_encode_buffer failed");
    }
    int m = lame_encode_flush(gf, out.data() + n, int(out.size()) - n);
    if (m < 0) {
        lame_close(gf);
        throw std::runtime_error("lame_encode_flush failed");
    }
    out.resize(size_t(n + m));
    // LAME left an empty frame at the start for the info tag (length, delay, padding).
    std::vector<uint8_t> tag(4096);
    size_t tag_size = lame_get_lametag_frame(gf, tag.data(), tag.size());
    lame_close(gf);
    if (tag_size > 0 && tag_size <= out.size()) std::copy(tag.begin(), tag.begin() + long(tag_size), out.begin());
    return out;
}

/// LAME's VBR quality, 0 (best) to 9 (smallest).
int vbr_quality(const Params& p) { return p.integer("vbr", 7); }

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
    finish(b, p.number("gain", 0.8));
    return encode_mp3(b, vbr_quality(p));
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
    finish(b, p.number("gain", 0.8));
    return encode_mp3(b, vbr_quality(p));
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
    finish(b, p.number("gain", 0.8));
    return encode_mp3(b, vbr_quality(p));
}

// "Oh wow": a voice-like glide up (a whistle with vibrato), then a bright chord.
std::vector<uint8_t> whoop(const Params& p, uint64_t seed) {
    Rng rng(seed);
    double seconds = p.number("seconds");
    Buffer b(samples_for(seconds));
    double f0 = p.number("from"), f1 = p.number("to"), glide = p.number("glide");
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        if (t > glide * 1.4) break;
        double u = std::min(1.0, t / glide);
        double f = f0 * std::pow(f1 / f0, u * u * (3 - 2 * u)) * (1 + 0.015 * std::sin(kTau * 6 * t));
        phase += kTau * f / kRate;
        double env = std::min(1.0, t / 0.03) * (t < glide ? 1.0 : std::max(0.0, 1 - (t - glide) / (glide * 0.4)));
        b[i] += 0.55 * env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase));
    }
    std::vector<double> chord = note_list(p, "chord");
    for (size_t i = 0; i < chord.size(); ++i) add_struck(b, glide + 0.02 * double(i), chord[i], 0.8, 0.5, "bell");
    add_sparkles(b, glide, seconds - glide - 0.2, p.integer("sparkles", 6), 0.2, rng);
    finish(b, p.number("gain", 0.8));
    return encode_mp3(b, vbr_quality(p));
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
    finish(b, p.number("gain", 0.7));
    return encode_mp3(b, vbr_quality(p));
}

// Fairy dust: a shower of high tinkles.
std::vector<uint8_t> sparkle(const Params& p, uint64_t seed) {
    Rng rng(seed);
    double seconds = p.number("seconds");
    Buffer b(samples_for(seconds));
    add_sparkles(b, 0.0, seconds * 0.6, p.integer("count"), 1.0, rng);
    add_struck(b, 0.0, note_frequency(p.text("base", "E6")), 0.8, 0.4, "bell");
    finish(b, p.number("gain", 0.7));
    return encode_mp3(b, vbr_quality(p));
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
    finish(b, p.number("gain", 0.6), false);
    return encode_mp3(b, vbr_quality(p));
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
    finish(b, p.number("gain", 0.5), false);
    return encode_mp3(b, vbr_quality(p));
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
    finish(b, p.number("gain", 0.6), false);
    return encode_mp3(b, vbr_quality(p));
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
    finish(b, p.number("gain", 0.6), false);
    return encode_mp3(b, vbr_quality(p));
}

// ---- recipe: music ---------------------------------------------------------------------------

// The music bed: a music-box melody over a soft arpeggio and bass, one chord a bar. Every note
// that rings past the end continues at the start, so the tune loops seamlessly.
std::vector<uint8_t> music(const Params& p, uint64_t) {
    double bpm = p.number("bpm");
    double eighth = 30.0 / bpm;
    std::vector<std::string> chords = split(p.text("chords"), ',');
    double bar = 8 * eighth;
    double seconds = bar * double(chords.size());
    Buffer b(samples_for(seconds));

    double t = 0;
    for (const std::string& item : split(p.text("melody"), ',')) {
        std::vector<std::string> parts = split(item, ':');
        if (parts.size() != 2) throw std::invalid_argument("melody note '" + item + "' needs NOTE:EIGHTHS");
        double length = std::stod(parts[1]) * eighth;
        if (parts[0] != "r") add_struck(b, t, note_frequency(parts[0]), 0.5, 0.7, "musicbox", true);
        t += length;
    }
    if (std::abs(t - seconds) > 1e-6) throw std::invalid_argument("the melody does not fill the bars");

    for (size_t c = 0; c < chords.size(); ++c) {
        std::vector<std::string> notes = split(chords[c], '+');
        if (notes.size() < 3) throw std::invalid_argument("chord '" + chords[c] + "' needs root and two notes");
        double start = bar * double(c);
        add_struck(b, start, note_frequency(notes[0]) / 2, 0.35, 1.2, "musicbox", true);  // bass
        static const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int k = 0; k < 8; ++k) {
            size_t which = size_t(pattern[k]) % notes.size();
            add_struck(b, start + k * eighth, note_frequency(notes[which]), 0.16, 0.5, "marimba", true);
        }
    }
    finish(b, p.number("gain", 0.7), false);
    return encode_mp3(b, p.integer("vbr", 5));
}

constexpr Recipe kRecipes[] = {
    {"click", AssetKind::Sound, nullptr, click},
    {"tap", AssetKind::Sound, nullptr, tap},
    {"chime", AssetKind::Sound, nullptr, chime},
    {"whoop", AssetKind::Sound, nullptr, whoop},
    {"swish", AssetKind::Sound, nullptr, swish},
    {"sparkle", AssetKind::Sound, nullptr, sparkle},
    {"shower_hiss", AssetKind::Sound, nullptr, shower_hiss},
    {"steam_hiss", AssetKind::Sound, nullptr, steam_hiss},
    {"towel_rub", AssetKind::Sound, nullptr, towel_rub},
    {"cream_squish", AssetKind::Sound, nullptr, cream_squish},
    {"music", AssetKind::Sound, nullptr, music},
};

}  // namespace

std::span<const Recipe> sound_recipes() { return kRecipes; }

}  // namespace assetgen
