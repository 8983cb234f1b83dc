// Runs the generator the way the build does and checks the pack it writes: the same bytes on
// every run, exactly the manifest's files, and files that the game's loaders accept.

#include <gtest/gtest.h>
#include <png.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "audio.hpp"
#include "loudness.hpp"
#include "generate.hpp"
#include "manifest.hpp"
#include "png_writer.hpp"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The log goes next to the output directory, first.log beside first, because files_in would count
// a log inside it as a pack file. A failed ASSERT_EQ leaves only this helper; the caller carries
// on.
void run_generator(const fs::path& out) {
    std::string command = std::string("\"") + ASSETGEN_EXE + "\" --manifest \"" + ASSETGEN_MANIFEST + "\" --cache \"" + ASSETGEN_PNG_CACHE + "\" \"" + out.string() + "\" > \"" +
                          (out.parent_path() / (out.filename().string() + ".log")).string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the generator failed, see " << out << ".log";
}

// Both generator runs happen once for the whole suite, and the tests only read what they left in
// root_. The members are static because gtest builds a new fixture object for each test.
class Pack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("assetgen_pack_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        run_generator(root_ / "first");
        run_generator(root_ / "second");
        rows_ = load_manifest(ASSETGEN_MANIFEST);
    }
    static void TearDownTestSuite() {
        if (!::testing::Test::HasFailure()) fs::remove_all(root_);
    }
    static fs::path pack() { return root_ / "first"; }
    static const ManifestRow* row(const std::string& name) {
        for (const ManifestRow& r : rows_)
            if (r.name == name) return &r;
        return nullptr;
    }
    static fs::path root_;
    static std::vector<ManifestRow> rows_;
};
fs::path Pack::root_;
std::vector<ManifestRow> Pack::rows_;

std::set<std::string> files_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

TEST_F(Pack, IsTheSameByteForByteOnEveryRun) {
    std::set<std::string> a = files_in(root_ / "first"), b = files_in(root_ / "second");
    ASSERT_EQ(a, b);
    for (const std::string& name : a)
        EXPECT_TRUE(read_bytes(root_ / "first" / name) == read_bytes(root_ / "second" / name)) << name << " differs between runs";
}

TEST_F(Pack, HoldsExactlyTheManifestsFiles) {
    std::set<std::string> files = files_in(pack()), listed;
    for (const ManifestRow& r : rows_) listed.insert(r.name);
    for (const std::string& name : files) EXPECT_TRUE(listed.count(name)) << name << " has no manifest row";
    for (const std::string& name : listed) EXPECT_TRUE(files.count(name)) << name << " was not written";
}

TEST_F(Pack, PicturesDecodeAtTheirManifestSize) {
    for (const ManifestRow& r : rows_) {
        if (r.kind != AssetKind::Picture) continue;
        std::vector<uint8_t> bytes = read_bytes(pack() / r.name);
        png_image image;
        // libpng's simplified reader needs a zeroed struct with the version set before the first
        // call. Begin parses the header; finish decodes the pixels and frees the reader's state.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) << r.name << ": " << image.message;
        // Must precede PNG_IMAGE_SIZE, which derives the buffer size from the format: 10 by 5
        // pixels at 4 bytes take 200. A file without alpha is filled in with 255, so opaque
        // pictures count as drawn.
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << r.name << ": " << image.message;
        EXPECT_EQ(int(image.width), r.width) << r.name;
        EXPECT_EQ(int(image.height), r.height) << r.name;
        // Something is drawn: not a blank picture.
        bool drawn = false;
        for (size_t i = 3; i < pixels.size() && !drawn; i += 4) drawn = pixels[i] != 0;
        EXPECT_TRUE(drawn) << r.name << " is empty";
    }
}

TEST_F(Pack, PicturesHoldExactlyThePixelsDrawnAndOpaqueOnesNoAlpha) {
    for (const ManifestRow& r : rows_) {
        if (r.kind != AssetKind::Picture) continue;
        std::vector<uint8_t> drawn = straight_rgba(draw_picture(r)->surface());
        std::vector<uint8_t> bytes = read_bytes(pack() / r.name);
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) << r.name;
        bool opaque = true;
        for (size_t i = 3; i < drawn.size() && opaque; i += 4) opaque = drawn[i] == 255;
        // Between begin and finish, image.format still describes the file itself, so this has to
        // come before the request for RGBA overwrites it. A single pixel at alpha 254 makes opaque
        // false, and the file must then have an alpha channel.
        EXPECT_EQ((image.format & PNG_FORMAT_FLAG_ALPHA) == 0, opaque) << r.name;
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << r.name;
        EXPECT_TRUE(pixels == drawn) << r.name << " does not hold the pixels drawn";
    }
}

TEST_F(Pack, PicturesThatStandFreeAreDrawnWholeInsideTheirEdges) {
    // Worn pictures laid over the face, the masks and the spa's hand-held tools show their
    // whole outline: nothing is cut off at the picture's edge.
    auto free_standing = [](const std::string& name) {
        static const std::set<std::string> single = {"Face Mask.png", "Cream 2 Face mask.png", "Face-Dirty-Mask.png",
                                                      "Shower.png", "Stemer.png", "Pimple Dot remover.png"};
        if (single.count(name)) return true;
        for (const char* family : {"Eye Lash ", "Eye Shadow ", "makeupHair ", "Earing "}) {
            const std::string f = family, tail = "_Use.png";
            // A match is the prefix, at least one digit and the tail. In "Eye Lash 12_Use.png" the
            // prefix ends at 9, the first non-digit is at 11, and 19 - 8 is 11 too. The size test
            // comes first because it rules out a name without digits and keeps the subtraction
            // from wrapping.
            if (name.size() > f.size() + tail.size() && name.compare(0, f.size(), f) == 0 &&
                name.compare(name.size() - tail.size(), tail.size(), tail) == 0 &&
                name.find_first_not_of("0123456789", f.size()) == name.size() - tail.size())
                return true;
        }
        return false;
    };
    int checked = 0;
    for (const ManifestRow& r : rows_) {
        if (r.kind != AssetKind::Picture || !free_standing(r.name)) continue;
        ++checked;
        std::vector<uint8_t> rgba = straight_rgba(draw_picture(r)->surface());
        // With a width of 10, pixel (2, 1) has its alpha at (10 + 2) * 4 + 3 = 51. This relies on
        // the surface being exactly as wide as the manifest row says.
        auto alpha = [&](int x, int y) { return rgba[(size_t(y) * size_t(r.width) + size_t(x)) * 4 + 3]; };
        int touching = 0;
        // Alpha up to 8 of 255 is let through, so a faint smoothed fringe does not count as a cut.
        for (int x = 0; x < r.width; ++x) touching += (alpha(x, 0) > 8) + (alpha(x, r.height - 1) > 8);
        for (int y = 0; y < r.height; ++y) touching += (alpha(0, y) > 8) + (alpha(r.width - 1, y) > 8);
        EXPECT_EQ(touching, 0) << r.name << " is cut off at its edge";
    }
    // Pins how many names the filter picks, so a renamed picture cannot drop out of the check
    // unseen. Adding or removing one of these pictures means changing the number.
    EXPECT_EQ(checked, 46);
}

DecodedSound decode(const fs::path& path) { return decode_mp3(read_bytes(path)); }

constexpr const char* kMusic = "gala_mainsound.mp3";

TEST_F(Pack, SoundsAreShortMonoMp3sThatAreHeard) {
    for (const ManifestRow& r : rows_) {
        if (r.kind != AssetKind::Sound) continue;
        std::vector<uint8_t> bytes = read_bytes(pack() / r.name);
        ASSERT_GE(bytes.size(), 4u) << r.name;
        bool id3 = bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3';
        // An MP3 opens with an ID3 tag or straight with a frame, whose sync is eleven set bits:
        // 0xFF, then the top three bits of the next byte. 0xFB passes, since 0xFB & 0xE0 is 0xE0.
        bool frame = bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || frame) << r.name << " does not start with an MP3 frame";
        DecodedSound d = decode(pack() / r.name);
        EXPECT_EQ(d.channels, 1) << r.name;
        EXPECT_TRUE(d.rate == 22050 || d.rate == 44100) << r.name << " at " << d.rate;
        ASSERT_FALSE(d.samples.empty()) << r.name;
        double seconds = double(d.samples.size()) / double(d.rate);
        EXPECT_GT(seconds, 0.05) << r.name;
        if (r.name == kMusic) {
            EXPECT_GE(seconds, 60) << r.name;
            EXPECT_LE(seconds, 90) << r.name;
        } else {
            EXPECT_LT(seconds, 3.0) << r.name;
        }
    }
}

TEST_F(Pack, LoopingSoundsDecodeToTheirExactLengthSoTheyLoopWithoutAGap) {
    // The encoder's delay and padding are recorded in the file's info tag; a decoder that
    // drops them returns exactly the synthesised samples, and the loop closes seamlessly.
    const std::map<std::string, double> loops = {
        {kMusic, 76.8}, {"shower.mp3", 2.0}, {"steam_playing.mp3", 2.0},
        {"towel_playing.mp3", 2.0},   {"Cream_playing.mp3", 2.0}};
    for (const auto& [name, seconds] : loops) {
        DecodedSound d = decode(pack() / name);
        // MP3 frames hold a fixed number of samples, and 2.0 s at 44100 Hz is 88200, no multiple
        // of 1152; the count is exact only when delay and padding are trimmed. lround takes away
        // the floating-point error of the product.
        EXPECT_EQ(long(d.samples.size()), std::lround(seconds * d.rate)) << name;
    }
}

TEST_F(Pack, EverySoundIsAtTheEffectsLevelAndTheMusicSixUnder) {
    for (const ManifestRow& r : rows_) {
        if (r.kind != AssetKind::Sound) continue;
        DecodedSound d = decode(pack() / r.name);
        ASSERT_FALSE(d.samples.empty()) << r.name;
        Loudness l = measure_loudness(d.samples.data(), d.samples.size() / size_t(d.channels), d.rate, d.channels);
        const double target = r.name == kMusic ? -21.0 : -15.0;
        EXPECT_NEAR(l.lufs, target, 1.0) << r.name << (l.momentary ? " (momentary max)" : " (integrated)");
        // Measured on the decoded file, because lossy encoding can push peaks above those of the
        // samples that went in.
        EXPECT_LE(l.true_peak, -1.0) << r.name << " true peak";
    }
}

struct Voicing {
    double voiced = 0;     // the share of the loud 40 ms frames that carry a pitch of a speaking voice
    double semitones = 0;  // how far that pitch moves over the sound
};

/// Pitch by autocorrelation, frame by frame: a frame is voiced when it repeats (normalised
/// correlation over 0.6) at a period of a speaking voice (150-500 Hz) before any shorter one.
Voicing voicing(const DecodedSound& d) {
    const std::vector<float>& x = d.samples;
    // At 22050 Hz a frame is 882 samples and frames start every 441. Lags then run from 18 to 147,
    // about 1200 down to 150 Hz: the search reaches above the voice range so that a higher tone is
    // found at its own short period.
    const size_t n = size_t(d.rate) / 25, hop = n / 2;
    const long min_lag = d.rate / 1200, max_lag = d.rate / 150;
    std::vector<double> energy;
    // The bound leaves room for a frame shifted by the longest lag, so the correlation below never
    // reads past the end. A sound too short for one such frame yields no energies and a result of
    // zeros.
    for (size_t at = 0; at + n + size_t(max_lag) < x.size(); at += hop) {
        double e = 0;
        for (size_t i = 0; i < n; ++i) e += double(x[at + i]) * x[at + i];
        energy.push_back(e);
    }
    const double loudest = energy.empty() ? 0 : *std::max_element(energy.begin(), energy.end());
    int loud = 0, voiced = 0;
    double low = 1e9, high = 0;
    for (size_t k = 0; k < energy.size(); ++k) {
        // Frames under a twentieth of the loudest one's energy, about 13 dB down, are left out, so
        // silence and tails do not lower the voiced share.
        if (energy[k] < loudest * 0.05) continue;
        ++loud;
        const size_t at = k * hop;
        long best = 0;
        double best_r = 0;
        for (long lag = min_lag; lag <= max_lag; ++lag) {
            double xy = 0, xx = 0, yy = 0;
            for (size_t i = 0; i < n; ++i) {
                double a = x[at + i], b = x[at + i + size_t(lag)];
                xy += a * b; xx += a * a; yy += b * b;
            }
            // Dividing by both windows' energy keeps the value at 1 or less even when the sound
            // swells or fades; the small term avoids 0 / 0 in silence.
            double r = xy / std::sqrt(xx * yy + 1e-12);
            // The strict comparison keeps the shorter lag on a tie, since a periodic sound also
            // matches at multiples of its period.
            if (r > best_r) best_r = r, best = lag;
        }
        // A lag of 100 at 22050 Hz is 220.5 Hz. When no lag correlates, best is still 0 and the
        // quotient infinite, but best_r is 0 too and the frame stays unvoiced.
        double pitch = double(d.rate) / double(best);
        if (best_r > 0.6 && pitch >= 150 && pitch <= 500) {
            ++voiced;
            low = std::min(low, pitch);
            high = std::max(high, pitch);
        }
    }
    Voicing v;
    v.voiced = loud ? double(voiced) / loud : 0;
    // Twelve semitones make an octave: 200 to 224.5 Hz is about 2. Without a voiced frame low and
    // high still hold their starting values, so the guard returns 0.
    v.semitones = voiced ? 12 * std::log2(high / low) : 0;
    return v;
}

TEST_F(Pack, PraiseIsSpokenWithALiltAndButtonsAreNot) {
    for (const char* name : {"ohwow.mp3", "cool.mp3", "nice1.mp3", "pretty.mp3", "Perfect.mp3"}) {
        Voicing v = voicing(decode(pack() / name));
        EXPECT_GE(v.voiced, 0.4) << name << " does not sound like a voice";
        EXPECT_GE(v.semitones, 2.0) << name << " is said on one note";
    }
    // A chord repeats at its common period too, but holds it: a button never both carries a
    // voice's pitch and moves it.
    for (const char* name : {"play_btn.mp3", "level_viewtap.mp3", "click.mp3", "tap_sound.mp3"}) {
        Voicing v = voicing(decode(pack() / name));
        EXPECT_FALSE(v.voiced >= 0.4 && v.semitones >= 2.0) << name << " sounds like a voice";
    }
}

TEST_F(Pack, TheMusicLoopsWithoutASeam) {
    DecodedSound d = decode(pack() / kMusic);
    const std::vector<float>& x = d.samples;
    ASSERT_GT(x.size(), size_t(d.rate));
    // The step from the last sample to the first is one the music takes anywhere inside it.
    std::vector<double> steps;
    for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(double(x[i]) - x[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The bound is the step that about 99.9 % of the steps inside the music stay at or under, not
    // the largest, so one sharp attack cannot excuse a jump at the seam.
    EXPECT_LE(std::abs(double(x.front()) - x.back()), steps[steps.size() * 999 / 1000]);
    // And no gap: the music still sounds in the last and the first 50 ms, as anywhere in it.
    auto rms = [&](size_t from, size_t count) {
        double e = 0;
        for (size_t i = from; i < from + count; ++i) e += double(x[i]) * x[i];
        return std::sqrt(e / double(count));
    };
    const size_t w = size_t(d.rate / 20);
    const double whole = rms(0, x.size());
    EXPECT_GT(rms(x.size() - w, w), whole * 0.1) << "the end falls silent";
    EXPECT_GT(rms(0, w), whole * 0.1) << "the start is silent";
}

TEST_F(Pack, ParticleFilesAreWellFormedAndNameATextureInThePack) {
    // These follow a spa tool for as long as it is held and must run for ever; every other
    // burst ends by itself.
    const std::set<std::string> endless = {"shower_particle.plist", "steam.plist", "multicolor_shine_star copy.plist"};
    int files = 0;
    for (const ManifestRow& r : rows_) {
        if (r.kind != AssetKind::Particles) continue;
        ++files;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((pack() / r.name).c_str())) << r.name;
        pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << r.name << " has no top-level dict";
        std::map<std::string, pugi::xml_node> values;
        // A plist dict alternates keys and values as siblings, so the node after a key is its
        // value; a repeated key keeps the last one. The handles point into doc, which must outlive
        // their use.
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
            values[key.child_value()] = key.next_sibling();
        ASSERT_TRUE(values.count("texture")) << r.name;
        std::string texture = values["texture"].child_value();
        const ManifestRow* tex = row(texture);
        ASSERT_TRUE(tex != nullptr && tex->kind == AssetKind::Picture) << r.name << " names " << texture;
        EXPECT_TRUE(fs::exists(pack() / texture)) << texture;
        ASSERT_TRUE(values.count("duration")) << r.name;
        double duration = std::stod(values["duration"].child_value());
        if (endless.count(r.name))
            EXPECT_EQ(duration, -1) << r.name << " must run for ever";
        else
            EXPECT_TRUE(duration >= 0 && duration <= 1) << r.name << " must be a short burst";
        // Only flat scalar values pass: a nested dict, an array or embedded data fails, as does a
        // key with no value after it, whose null node has an empty name.
        for (const auto& [key, node] : values) {
            std::string type = node.name();
            EXPECT_TRUE(type == "real" || type == "integer" || type == "string" || type == "true" || type == "false")
                << r.name << ": " << key << " is a " << type;
        }
    }
    EXPECT_GE(files, 1);
}

}  // namespace
}  // namespace assetgen
