// Spoken praise: a word said by festival's HTS voice (festvox-us-slt-hts), run at build time as
// a child process (the same text gives the same samples), then shaped here: its pitch lifted a
// few semitones with its formants kept (brighter, and still clearly the words), a pitch contour
// over the word for an exclamation's lilt, and a short sparkle under the end so that it still
// sounds of the game.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio.hpp"
#include "loudness.hpp"
#include "recipes.hpp"

extern char** environ;

namespace assetgen {
namespace {

struct Speech {
    double rate = 0;
    Buffer samples;
};

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

/// The samples of a 16-bit PCM RIFF WAVE file.
Speech parse_wav(const std::vector<uint8_t>& wav) {
    if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 || std::memcmp(wav.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error("festival did not write a WAVE file");
    Speech s;
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= wav.size();) {
        uint32_t length = le32(wav.data() + at + 4);
        const uint8_t* body = wav.data() + at + 8;
        if (length > wav.size() - at - 8) length = uint32_t(wav.size() - at - 8);
        if (std::memcmp(wav.data() + at, "fmt ", 4) == 0 && length >= 16) {
            channels = body[2] | body[3] << 8;
            s.rate = le32(body + 4);
            bits = body[14] | body[15] << 8;
        } else if (std::memcmp(wav.data() + at, "data", 4) == 0) {
            if (channels != 1 || bits != 16) throw std::runtime_error("festival's wave is not 16-bit mono");
            for (uint32_t i = 0; i + 1 < length; i += 2) s.samples.push_back(int16_t(body[i] | body[i + 1] << 8) / 32768.0);
        }
        at += 8 + length + (length & 1);
    }
    if (s.samples.empty() || s.rate <= 0) throw std::runtime_error("festival's wave holds no samples");
    return s;
}

/// Runs `argv` with `input` on its standard input and returns what it writes to its standard output.
std::vector<uint8_t> run_with_pipes(const std::vector<std::string>& argv, const std::string& input) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(spawned));
    }
    // The script is far smaller than a pipe's buffer: written whole before anything is read.
    bool wrote = write(in[1], input.data(), input.size()) == ssize_t(input.size());
    close(in[1]);
    std::vector<uint8_t> result;
    uint8_t buf[65536];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        result.insert(result.end(), buf, buf + n);
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!wrote || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed (status " + std::to_string(status) + ")");
    return result;
}

std::string scheme_string(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

/// `text` said by the HTS voice at `speed` (1 = its own pace).
Speech say(const std::string& text, double speed) {
    std::string script = "(voice_cmu_us_slt_arctic_hts)\n"
                         "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" " +
                         std::to_string(speed) + "))))\n(utt.save.wave (SynthText " + scheme_string(text) +
                         ") \"-\" 'riff)\n";
    return parse_wav(run_with_pipes({"festival", "--pipe"}, script));
}

/// Cuts the silence before and after the word, keeping 10 ms either side.
void trim(Speech& s) {
    double peak = 0;
    for (double v : s.samples) peak = std::max(peak, std::abs(v));
    const double floor = peak * 0.01;
    size_t first = 0, last = s.samples.size();
    while (first < last && std::abs(s.samples[first]) < floor) ++first;
    while (last > first && std::abs(s.samples[last - 1]) < floor) --last;
    size_t keep = size_t(s.rate * 0.01);
    first = first > keep ? first - keep : 0;
    last = std::min(s.samples.size(), last + keep);
    s.samples = Buffer(s.samples.begin() + long(first), s.samples.begin() + long(last));
}

/// A piecewise-linear curve through "u:value" points over u = 0..1.
struct Curve {
    std::vector<std::pair<double, double>> points;
    static Curve parse(const std::string& text) {
        Curve c;
        for (const std::string& item : split(text, ',')) {
            std::vector<std::string> parts = split(item, ':');
            if (parts.size() != 2) throw std::invalid_argument("contour point '" + item + "' needs U:SEMITONES");
            c.points.emplace_back(std::stod(parts[0]), std::stod(parts[1]));
        }
        for (size_t i = 1; i < c.points.size(); ++i)
            if (c.points[i].first <= c.points[i - 1].first) throw std::invalid_argument("contour points must rise in U");
        return c;
    }
    double operator()(double u) const {
        if (u <= points.front().first) return points.front().second;
        for (size_t i = 1; i < points.size(); ++i)
            if (u <= points[i].first) {
                auto [u0, v0] = points[i - 1];
                auto [u1, v1] = points[i];
                return v0 + (v1 - v0) * (u - u0) / (u1 - u0);
            }
        return points.back().second;
    }
    double highest() const {
        double h = points.front().second;
        for (auto [u, v] : points) h = std::max(h, v);
        return h;
    }
    double mean() const {
        double sum = 0;
        const int steps = 100;
        for (int i = 0; i <= steps; ++i) sum += (*this)(double(i) / steps);
        return sum / (steps + 1);
    }
};

/// Reads `src` at a fractional position (Catmull-Rom between the neighbouring samples).
double read_at(const Buffer& src, double pos) {
    auto at = [&](long i) { return i < 0 || i >= long(src.size()) ? 0.0 : src[size_t(i)]; };
    long i = long(std::floor(pos));
    double f = pos - double(i);
    double y0 = at(i - 1), y1 = at(i), y2 = at(i + 1), y3 = at(i + 2);
    return y1 + 0.5 * f * (y2 - y0 + f * (2 * y0 - 5 * y1 + 4 * y2 - y3 + f * (3 * (y1 - y2) + y3 - y0)));
}

/// A fourth-order Butterworth low-pass, run forwards and back (no phase shift).
void low_pass(Buffer& b, double cutoff, double rate) {
    for (double q : {0.54, 1.31}) {
        Biquad f = Biquad::make("lowpass", cutoff, q, rate);
        for (double& v : b) v = f(v);
        Biquad g = Biquad::make("lowpass", cutoff, q, rate);
        for (auto it = b.rbegin(); it != b.rend(); ++it) *it = g(*it);
    }
}

/// The voice's spectral envelope, frame by frame: linear-prediction coefficients every `hop`
/// samples (autocorrelation over a Hann window, Levinson-Durbin).
struct Envelope {
    static constexpr int kOrder = 36;
    static constexpr size_t kHop = 160, kWindow = 640;
    std::vector<std::array<double, kOrder + 1>> frames;

    explicit Envelope(const Buffer& x) {
        for (size_t centre = 0; centre < x.size() + kHop; centre += kHop) {
            std::array<double, kOrder + 1> r{}, a{};
            std::vector<double> w(kWindow);
            for (size_t k = 0; k < kWindow; ++k) {
                long i = long(centre) - long(kWindow / 2) + long(k);
                double prev = i - 1 >= 0 && i - 1 < long(x.size()) ? x[size_t(i - 1)] : 0.0;
                double v = i >= 0 && i < long(x.size()) ? x[size_t(i)] - 0.9 * prev : 0.0;  // pre-emphasis
                w[k] = v * (0.5 - 0.5 * std::cos(kTau * (double(k) + 0.5) / kWindow));
            }
            for (int lag = 0; lag <= kOrder; ++lag)
                for (size_t k = size_t(lag); k < kWindow; ++k) r[size_t(lag)] += w[k] * w[k - size_t(lag)];
            r[0] = r[0] * 1.0001 + 1e-12;  // a little white noise keeps the filter stable
            a[0] = 1;
            double err = r[0];
            for (int i = 1; i <= kOrder; ++i) {
                double acc = r[size_t(i)];
                for (int j = 1; j < i; ++j) acc += a[size_t(j)] * r[size_t(i - j)];
                double k = -acc / err;
                std::array<double, kOrder + 1> prev = a;
                for (int j = 1; j < i; ++j) a[size_t(j)] = prev[size_t(j)] + k * prev[size_t(i - j)];
                a[size_t(i)] = k;
                err *= 1 - k * k;
            }
            frames.push_back(a);
        }
    }
    /// The coefficients at a fractional sample position, between the neighbouring frames.
    std::array<double, kOrder + 1> at(double pos) const {
        double f = std::clamp(pos / double(kHop), 0.0, double(frames.size() - 1));
        size_t i = std::min(size_t(f), frames.size() - 2);
        double u = f - double(i);
        std::array<double, kOrder + 1> a;
        for (int j = 0; j <= kOrder; ++j) a[size_t(j)] = frames[i][size_t(j)] * (1 - u) + frames[i + 1][size_t(j)] * u;
        return a;
    }
};

/// Raises the voice's pitch by `semitones + contour(u)` at u = 0..1 of the word while keeping
/// its formants where they are (the vowels stay the voice's own): the prediction residual, the
/// voice's buzz, is read faster or slower and filtered again through the envelope of the moment
/// it came from. The word gets shorter by the mean raise. Returns samples at the pack's rate.
Buffer raise_pitch(const Speech& s, double semitones, const Curve& contour) {
    const Envelope env(s.samples);
    const size_t n = s.samples.size();
    Buffer residual(n);
    for (size_t i = 0; i < n; ++i) {
        auto a = env.at(double(i));
        double e = 0;
        for (int j = 0; j <= Envelope::kOrder && size_t(j) <= i; ++j) e += a[size_t(j)] * s.samples[i - size_t(j)];
        residual[i] = e;
    }
    const double highest = std::pow(2.0, (semitones + contour.highest()) / 12.0);
    low_pass(residual, std::min(0.45 * s.rate, 0.45 * s.rate / highest), s.rate);

    Buffer voice;
    std::array<double, Envelope::kOrder + 1> history{};  // the last outputs, newest first
    for (double pos = 0; pos < double(n - 1);) {
        auto a = env.at(pos);
        double y = read_at(residual, pos);
        for (int j = 1; j <= Envelope::kOrder; ++j) y -= a[size_t(j)] * history[size_t(j - 1)];
        if (!std::isfinite(y) || std::abs(y) > 8) throw std::runtime_error("the voice's filter ran away");
        for (int j = Envelope::kOrder - 1; j > 0; --j) history[size_t(j)] = history[size_t(j - 1)];
        history[0] = y;
        voice.push_back(y);
        pos += std::pow(2.0, (semitones + contour(pos / double(n))) / 12.0);
    }
    low_pass(voice, 0.45 * kSampleRate, s.rate);
    Buffer out;
    for (double pos = 0; pos < double(voice.size() - 1); pos += s.rate / kSampleRate) out.push_back(read_at(voice, pos));
    return out;
}

// Praise said aloud: say= the words, pitch= semitones the voice is raised, contour= the lilt
// over the word (U:SEMITONES points), tempo= its pace against the voice's own, sparkles= how
// many tinkles glitter under its end.
std::vector<uint8_t> praise(const Params& p, uint64_t seed) {
    Rng rng(seed);
    const double semitones = p.number("pitch", 3);
    const Curve contour = Curve::parse(p.text("contour", "0:0,1:0"));
    const double tempo = p.number("tempo", 1.0);
    const double mean_raise = std::pow(2.0, (semitones + contour.mean()) / 12.0);
    Speech speech = say(p.text("say"), tempo / mean_raise);
    trim(speech);
    Buffer voice = raise_pitch(speech, semitones, contour);
    const size_t fade = samples_for(0.005);
    for (size_t k = 0; k < fade && k < voice.size(); ++k) {
        voice[k] *= double(k) / double(fade);
        voice[voice.size() - 1 - k] *= double(k) / double(fade);
    }

    double peak = 0;
    for (double v : voice) peak = std::max(peak, std::abs(v));
    const double word = double(voice.size()) / kSampleRate;
    Buffer b(voice.size() + samples_for(0.35));
    std::copy(voice.begin(), voice.end(), b.begin());
    add_sparkles(b, word * 0.5, word * 0.5 + 0.15, p.integer("sparkles", 6), 0.1 * peak, rng);
    fade_end(b);
    return finish_sound(std::move(b), kEffectLevel, false, p.integer("vbr", 5));
}

constexpr Recipe kRecipes[] = {
    {"praise", AssetKind::Sound, nullptr, praise},
};

}  // namespace

std::span<const Recipe> speech_recipes() { return kRecipes; }

}  // namespace assetgen
