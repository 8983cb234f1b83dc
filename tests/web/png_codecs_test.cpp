// The two PNG codecs behind gg::Image agree: stb_image (the phone's and the browser's) gives the
// same pixels as libpng (the desktop's) for every picture of the asset pack, refuses the broken
// data libpng refuses, and writes what libpng reads.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "png/PngCodec.h"
#include "service_test_support.h"

namespace {

namespace fs = std::filesystem;
namespace libpng = gg::png::libpng;
namespace stb = gg::png::stb;

// The two-step codec API fills this in order: readSize sets width and height, then rgba is sized
// to width * height * 4 bytes for decodeRgba to write into.
struct Decoded {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

/// Decodes with one codec's two calls, as gg::Image does; nullopt with the reason.
template <class ReadSize, class Decode>
std::optional<Decoded> decode(ReadSize readSize, Decode decodeRgba, const std::string& bytes, std::string* error) {
    Decoded d;
    if (!readSize(bytes.data(), bytes.size(), d.width, d.height, error)) return std::nullopt;
    // The caller owns the pixel buffer, so the size must be known before decoding. The cast to
    // size_t comes first to keep the product out of 32-bit arithmetic; a 4 x 3 picture gets 48
    // bytes.
    d.rgba.resize(size_t(d.width) * d.height * 4);
    if (!decodeRgba(bytes.data(), bytes.size(), d.rgba.data(), d.rgba.size(), error)) return std::nullopt;
    return d;
}
std::optional<Decoded> withLibpng(const std::string& bytes, std::string* error = nullptr) {
    return decode(libpng::readSize, libpng::decodeRgba, bytes, error);
}
std::optional<Decoded> withStb(const std::string& bytes, std::string* error = nullptr) {
    return decode(stb::readSize, stb::decodeRgba, bytes, error);
}

TEST(PngCodecs, AgreeOnEveryPictureOfTheAssetPack) {
    size_t pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(GG_ASSET_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        const std::string bytes = ggtest::readFile(entry.path().string());
        std::string libpngError, stbError;
        const auto a = withLibpng(bytes, &libpngError);
        const auto b = withStb(bytes, &stbError);
        // ASSERT rather than EXPECT, because the comparisons below dereference both results.
        ASSERT_TRUE(a) << libpngError;
        ASSERT_TRUE(b) << stbError;
        EXPECT_EQ(a->width, b->width);
        EXPECT_EQ(a->height, b->height);
        // Comparing inside EXPECT_TRUE keeps a mismatch to one short message instead of a print of
        // the pixel vectors.
        EXPECT_TRUE(a->rgba == b->rgba) << "the pixels differ";
        ++pictures;
    }
    // Without this floor the test would pass on an empty folder, since the loop would compare
    // nothing.
    EXPECT_GT(pictures, 100u) << "the asset pack at " << GG_ASSET_DIR << " holds too few pictures";
}

TEST(PngCodecs, RefuseTheSameBrokenData) {
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("half.png"), 4, 3, {200, 100, 50, 128});
    const std::string good = ggtest::readFile(dir.file("half.png"));
    // The undamaged file must decode in both codecs, or the refusals below would prove nothing.
    ASSERT_TRUE(withLibpng(good) && withStb(good));
    EXPECT_EQ(withStb(good)->rgba, withLibpng(good)->rgba);

    // The cuts follow the PNG layout: 8 signature bytes, then a header chunk of 25 bytes with the
    // width at 16 and the height at 20. Cutting at 20 therefore loses the height, while 40 bytes
    // keep the whole header and 7 bytes of the next chunk, so that case breaks only after a valid
    // size has been read.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text file", "this is not a picture\n"},
        {"signature only", good.substr(0, 8)},
        {"truncated header", good.substr(0, 20)},
        {"corrupted pixels", good.substr(0, 40) + std::string(good.size() - 40, '\x5a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string libpngError, stbError;
        EXPECT_FALSE(withLibpng(c.bytes, &libpngError));
        EXPECT_FALSE(withStb(c.bytes, &stbError));
        EXPECT_FALSE(stbError.empty());
    }
}

// A pixel chunk whose length claims two gigabytes in a small file: stb_image takes no more memory
// than the largest picture allowed needs, and says it ran out instead of taking it.
TEST(PngCodecs, StbTakesNoMoreMemoryThanTheLargestPictureNeeds) {
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("pic.png"), 64, 64, {1, 2, 3, 255});
    std::string lying = ggtest::readFile(dir.file("pic.png"));
    lying.replace(lying.find("IDAT") - 4, 4, std::string("\x7f\xff\xff\x00", 4));
    std::string error;
    EXPECT_FALSE(withStb(lying, &error));
    EXPECT_EQ(error, "outofmem");
}

TEST(PngCodecs, StbWritesWhatLibpngReads) {
    // The half-transparent second pixel is the telling one: any premultiplying on the way out or
    // back would turn 10, 20, 30 into about 5, 10, 15.
    const uint8_t straight[] = {255, 0, 0, 255, /**/ 10, 20, 30, 128};
    std::string png;
    ASSERT_TRUE(stb::encodeRgba(2, 1, straight, png, nullptr));
    const auto back = withLibpng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, (std::vector<uint8_t>{255, 0, 0, 255, /**/ 10, 20, 30, 128}));
}

}  // namespace
