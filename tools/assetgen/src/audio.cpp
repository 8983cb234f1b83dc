/*
 * Builds sounds as mono sample buffers and converts them to and from MP3 bytes. Note names become
 * frequencies, voices are added onto what the caller's buffer already holds, and the finished
 * buffer goes to the encoder. Loudness is not limited while mixing; the encoder clips what passes
 * full scale. The decoder feeds its library from memory through a pair of callbacks.
 */
#include "audio.hpp"

#include <lame/lame.h>
#include <mpg123.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace assetgen {

size_t samples_for(double seconds) { return size_t(std::lround(seconds * kSampleRate)); }

// ---- notes -----------------------------------------------------------------------------------

int note_key(const std::string& name) {
    static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note '" + name + "'");
    int s = semitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') ++s, ++i;
    else if (name[i] == 'b') --s, ++i;
    // Exactly one digit must be left after the accidental, so "C#" and "C10" are refused. The
    // length is tested first, which keeps name[i] within the text.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) throw std::invalid_argument("bad note '" + name + "'");
    int octave = name[i] - '0';
    // "A4" gives 12 * 5 + 9 = 69, the key tuned to 440 Hz. "Cb4" gives 60 - 1 = 59, the same key
    // as "B3".
    return 12 * (octave + 1) + s;
}

double note_frequency(const std::string& name) { return 440.0 * std::pow(2.0, (note_key(name) - 69) / 12.0); }

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        // Empty parts are kept: "a,,b" gives three parts and an empty text gives one. In note_list
        // an empty part makes note_key throw.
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

Biquad Biquad::make(const char* type, double freq, double q, double rate) {
    Biquad f;
    // The cap, 9922.5 Hz at a rate of 22050, keeps the filter below half the sample rate. q is a
    // divisor, so it must not be zero.
    double w = kTau * std::min(freq, rate * 0.45) / rate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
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
    // operator() has no a0 term, so the coefficients are scaled to make a0 equal 1.
    f.b0 /= a0; f.b1 /= a0; f.b2 /= a0; f.a1 /= a0; f.a2 /= a0;
    return f;
}

void Biquad::retune(const char* type, double freq, double q) {
    // Assigning the whole Biquad would clear x1 to y2 and make the output jump. No rate is passed,
    // so the new coefficients fit a signal at kSampleRate.
    Biquad n = make(type, freq, q);
    b0 = n.b0; b1 = n.b1; b2 = n.b2; a1 = n.a1; a2 = n.a2;
}

Buffer white_noise(size_t n, Rng& rng) {
    Buffer b(n);
    for (double& s : b) s = rng.uniform(-1, 1);
    return b;
}

// ---- voices ----------------------------------------------------------------------------------

void add_struck(Buffer& out, double start, double freq, double amp, double decay, const std::string& timbre, bool wrap) {
    struct Partial { double ratio, amp, decay; };
    std::vector<Partial> partials;
    if (timbre == "marimba")
        partials = {{1, 1, 0.55}, {3.93, 0.25, 0.12}, {9.2, 0.06, 0.05}};
    else if (timbre == "musicbox")
        partials = {{1, 1, 1.0}, {2, 0.18, 0.5}, {3, 0.08, 0.3}, {5.1, 0.05, 0.15}};
    else  // bell
        partials = {{1, 1, 1.0}, {2.0, 0.45, 0.6}, {3.0, 0.22, 0.4}, {4.16, 0.16, 0.25}, {5.43, 0.08, 0.15}};
    size_t first = samples_for(start);
    // After five decay times the fundamental is down to e^-5, under 1%, so little is lost by
    // stopping.
    size_t length = samples_for(decay * 5.0);
    for (size_t k = 0; k < length; ++k) {
        size_t i = first + k;
        if (i >= out.size()) {
            if (!wrap) break;
            // In a buffer of 1000 samples, index 1050 lands on 50; a long tail may go round
            // several times.
            i %= out.size();
        }
        double t = double(k) / kSampleRate;
        double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (const Partial& p : partials) {
            double f = freq * p.ratio;
            // Partials above half the sample rate would fold back as false tones. A 2000 Hz bell
            // loses its 5.43 partial (10860 Hz) but keeps the 4.16 one (8320 Hz).
            if (f > kSampleRate * 0.45) continue;
            v += p.amp * std::exp(-t / (decay * p.decay)) * std::sin(kTau * f * t);
        }
        out[i] += amp * attack * v;
    }
}

void add_sparkles(Buffer& out, double start, double seconds, int count, double amp, Rng& rng) {
    for (int i = 0; i < count; ++i) {
        // Time, pitch and loudness are drawn in this order; changing it changes the sound a seed
        // gives.
        double t = start + rng.uniform(0, seconds);
        double f = 2000 + rng.uniform(0, 3500);
        add_struck(out, t, f, amp * rng.uniform(0.4, 1.0), 0.08, "bell");
    }
}

void fade_end(Buffer& b) {
    size_t fade = std::min(b.size(), samples_for(0.02));
    // Counting back from the end, the last sample is multiplied by 0. A buffer shorter than 441
    // samples is faded over its whole length.
    for (size_t k = 0; k < fade; ++k) b[b.size() - 1 - k] *= double(k) / double(fade);
}

// ---- the codec -------------------------------------------------------------------------------

std::vector<uint8_t> encode_mp3(const Buffer& samples, int vbr_quality) {
    lame_global_flags* gf = lame_init();
    if (gf == nullptr) throw std::runtime_error("lame_init failed");
    lame_set_num_channels(gf, 1);
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_mode(gf, MONO);
    // Variable bit rate: small files, and the info tag (which CBR drops at low rates) that
    // lets decoders trim the encoder's delay and padding.
    lame_set_VBR(gf, vbr_default);
    lame_set_VBR_quality(gf, float(vbr_quality));
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 1);
    // The info tag is later copied over the very start of the output, so no ID3 data may come
    // before it.
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        throw std::runtime_error("lame_init_params failed");
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = short(std::lround(std::clamp(samples[i], -1.0, 1.0) * 32767));
    // LAME's worst case for one call is 1.25 bytes per sample plus 7200; the extra 8192 leaves
    // room for the flush.
    std::vector<uint8_t> out(size_t(1.25 * double(pcm.size()) + 7200) + 8192);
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
    // The tag holds totals known only after the flush, and it has to be fetched before lame_close
    // frees the encoder.
    size_t tag_size = lame_get_lametag_frame(gf, tag.data(), tag.size());
    lame_close(gf);
    if (tag_size > 0 && tag_size <= out.size()) std::copy(tag.begin(), tag.begin() + long(tag_size), out.begin());
    return out;
}

namespace {

// Read position in bytes owned by the caller. Both callbacks keep `at` no greater than the size,
// so the subtraction in read_memory cannot wrap; a read at the end returns 0, which means end of
// file.
struct MemoryReader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

ssize_t read_memory(void* handle, void* into, size_t count) {
    auto* r = static_cast<MemoryReader*>(handle);
    size_t n = std::min(count, r->bytes->size() - r->at);
    std::memcpy(into, r->bytes->data() + r->at, n);
    r->at += n;
    return ssize_t(n);
}

off_t seek_memory(void* handle, off_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(handle);
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(r->at) : off_t(r->bytes->size());
    off_t to = base + offset;
    if (to < 0 || to > off_t(r->bytes->size())) return -1;
    r->at = size_t(to);
    return to;
}

}  // namespace

DecodedSound decode_mp3(const std::vector<uint8_t>& bytes) {
#if MPG123_API_VERSION < 46
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
#endif
    DecodedSound d;
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (mh == nullptr) return d;
    MemoryReader reader{&bytes};
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // Clearing the format list and then allowing just 32-bit float is what makes the cast to float
    // in the read loop valid.
    mpg123_format_none(mh);
    for (long rate : {long(kSampleRate), 44100L, 48000L})
        for (int channels : {MPG123_MONO, MPG123_STEREO}) mpg123_format(mh, rate, channels, MPG123_ENC_FLOAT_32);
    if (mpg123_replace_reader_handle(mh, read_memory, seek_memory, nullptr) == MPG123_OK &&
        mpg123_open_handle(mh, &reader) == MPG123_OK) {
        int encoding = 0;
        mpg123_getformat(mh, &d.rate, &d.channels, &encoding);
        std::vector<unsigned char> buf(16384);
        while (true) {
            size_t done = 0;
            int rc = mpg123_read(mh, buf.data(), buf.size(), &done);
            const float* s = reinterpret_cast<const float*>(buf.data());
            // Samples are taken before rc is looked at, because a read can return data together
            // with a code that ends the loop.
            d.samples.insert(d.samples.end(), s, s + done / sizeof(float));
            if (rc == MPG123_NEW_FORMAT) {
                mpg123_getformat(mh, &d.rate, &d.channels, &encoding);
                continue;
            }
            if (rc != MPG123_OK) break;
        }
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return d;
}

}  // namespace assetgen
