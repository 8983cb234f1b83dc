// Runs the generator the way the build does and checks the pack it writes: the same bytes on
// every run, exactly the manifest's files, and files that the game's loaders accept.

#include <gtest/gtest.h>
#include <mpg123.h>
#include <png.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "manifest.hpp"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Reads the whole file at once. A file that cannot be opened gives an empty vector, not an error,
// so the sound test checks the size before it indexes the bytes.
std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The paths are quoted so that spaces in them survive the shell. The log goes beside the output
// directory, as first.log next to first, because a log inside it would count as a file without a
// manifest row.
void run_generator(const fs::path& out) {
    std::string command = std::string("\"") + ASSETGEN_EXE + "\" --manifest \"" + ASSETGEN_MANIFEST + "\" \"" + out.string() + "\" > \"" +
                          (out.parent_path() / (out.filename().string() + ".log")).string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the generator failed, see " << out << ".log";
}

// The generator runs twice before the first test, and the tests share the results through static
// members. They only read them, so their order does not matter. Most tests look at "first";
// "second" serves only the comparison between runs.
class Pack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps simultaneous runs apart. Ids are reused, so a directory left by an
        // earlier process is cleared before anything is written.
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
    // The pointer leads into rows_ and stays valid because nothing changes rows_ after the set-up.
    // Null means that no row has this name.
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

// Collects bare names, so that two directories can be compared, and the set removes the effect of
// iteration order. Subdirectories are not entered, but their own names are listed.
std::set<std::string> files_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

TEST_F(Pack, IsTheSameByteForByteOnEveryRun) {
    std::set<std::string> a = files_in(root_ / "first"), b = files_in(root_ / "second");
    // Stops the test on a mismatch, because the loop below reads each name from both directories.
    ASSERT_EQ(a, b);
    for (const std::string& name : a)
        EXPECT_TRUE(read_bytes(root_ / "first" / name) == read_bytes(root_ / "second" / name)) << name << " differs between runs";
}

TEST_F(Pack, HoldsExactlyTheManifestsFiles) {
    // Each direction is checked by itself, so a failure tells a stray file from a missing one. The
    // sets fold duplicates: two rows of the same name count as one.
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
        // libpng's simplified interface expects a zeroed structure with the version set before
        // reading begins.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) << r.name << ": " << image.message;
        // This belongs between the two calls. The header has already supplied the width and
        // height, and the format now fixes both the conversion and the buffer size: 8 by 8 pixels
        // take 8 * 8 * 4 = 256 bytes.
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << r.name << ": " << image.message;
        EXPECT_EQ(int(image.width), r.width) << r.name;
        EXPECT_EQ(int(image.height), r.height) << r.name;
        // Something is drawn: not a blank picture.
        bool drawn = false;
        // Starts at byte 3, the first pixel's alpha, and steps over four bytes at a time. One
        // alpha above zero is enough; the colours are not looked at.
        for (size_t i = 3; i < pixels.size() && !drawn; i += 4) drawn = pixels[i] != 0;
        EXPECT_TRUE(drawn) << r.name << " is empty";
    }
}

struct Decoded {
    long rate = 0;
    int channels = 0;
    std::vector<short> samples;
};

// Gathers the whole sound as 16-bit samples, channels interleaved. If the handle cannot be made or
// the file cannot be opened, the result has no samples and a rate of 0, which the callers' checks
// turn into a failure.
Decoded decode_mp3(const fs::path& path) {
    Decoded d;
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (mh == nullptr) return d;
    // Without MPG123_GAPLESS the encoder's delay and padding would stay in the samples and the
    // exact length check on the loops would fail.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        int encoding = 0;
        mpg123_getformat(mh, &d.rate, &d.channels, &encoding);
        // Clears every accepted output format, then allows only the file's own rate and channels
        // in signed 16 bits. The cast to short below depends on that encoding.
        mpg123_format_none(mh);
        mpg123_format(mh, d.rate, d.channels, MPG123_ENC_SIGNED_16);
        std::vector<unsigned char> buf(16384);
        size_t done = 0;
        int rc;
        // The last read can report the end and still deliver bytes, so done > 0 lets them in and
        // the break below then leaves the loop. MPG123_NEW_FORMAT is a notice, not an error, and
        // reading goes on.
        while ((rc = mpg123_read(mh, buf.data(), buf.size(), &done)) == MPG123_OK || rc == MPG123_NEW_FORMAT || done > 0) {
            const short* s = reinterpret_cast<const short*>(buf.data());
            // done counts bytes, so a full buffer of 16384 adds 8192 samples.
            d.samples.insert(d.samples.end(), s, s + done / 2);
            if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) break;
        }
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return d;
}

TEST_F(Pack, SoundsAreShortMonoMp3sThatAreHeard) {
#if MPG123_API_VERSION < 46
    mpg123_init();
#endif
    for (const ManifestRow& r : rows_) {
        if (r.kind != AssetKind::Sound) continue;
        std::vector<uint8_t> bytes = read_bytes(pack() / r.name);
        ASSERT_GE(bytes.size(), 4u) << r.name;
        bool id3 = bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3';
        // An MPEG audio frame starts with eleven set bits: all of the first byte and the top three
        // of the second.
        bool frame = bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || frame) << r.name << " does not start with an MP3 frame";
        Decoded d = decode_mp3(pack() / r.name);
        EXPECT_EQ(d.channels, 1) << r.name;
        EXPECT_TRUE(d.rate == 22050 || d.rate == 44100) << r.name << " at " << d.rate;
        ASSERT_FALSE(d.samples.empty()) << r.name;
        // Samples divided by rate are seconds only for mono sound, where each instant has one
        // sample.
        double seconds = double(d.samples.size()) / double(d.rate);
        EXPECT_GT(seconds, 0.05) << r.name;
        EXPECT_LT(seconds, r.name == "gala_mainsound.mp3" ? 16.5 : 3.0) << r.name;
        double energy = 0;
        for (short s : d.samples) energy += double(s) * s;
        // This is the root mean square of the samples. The limit of 300 is about one percent of
        // the 16-bit peak of 32767.
        EXPECT_GT(std::sqrt(energy / double(d.samples.size())), 300) << r.name << " is nearly silent";
    }
}

TEST_F(Pack, LoopingSoundsDecodeToTheirExactLengthSoTheyLoopWithoutAGap) {
    // The encoder's delay and padding are recorded in the file's info tag; a decoder that
    // drops them returns exactly the synthesised samples, and the loop closes seamlessly.
    const std::map<std::string, double> loops = {
        {"gala_mainsound.mp3", 12.0}, {"shower.mp3", 2.0}, {"steam_playing.mp3", 2.0},
        {"towel_playing.mp3", 2.0},   {"Cream_playing.mp3", 2.0}};
    for (const auto& [name, seconds] : loops) {
        Decoded d = decode_mp3(pack() / name);
        // For example, 2.0 seconds at 22050 Hz must give exactly 44100 samples; a single one more
        // or less fails.
        EXPECT_EQ(long(d.samples.size()), std::lround(seconds * d.rate)) << name;
    }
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
        // A plist dict lists keys and values in turn as siblings, so the value is the element
        // right after its key.
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
            values[key.child_value()] = key.next_sibling();
        // Checked before values["texture"] is used, because the map's operator[] would insert an
        // empty node for a missing key.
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
        // Only plain values may appear; a nested dict or array fails here.
        for (const auto& [key, node] : values) {
            std::string type = node.name();
            EXPECT_TRUE(type == "real" || type == "integer" || type == "string" || type == "true" || type == "false")
                << r.name << ": " << key << " is a " << type;
        }
    }
    // Without this, a manifest that lists no particle files would pass with nothing checked.
    EXPECT_GE(files, 1);
}

}  // namespace
}  // namespace assetgen
