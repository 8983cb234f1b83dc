// The two PNG decoders behind gg::Image agree: stb_image (the browser build's) gives the same
// pixels as libpng (the desktop's) for every picture of the asset pack, refuses what libpng
// refuses, and applies the same size limits from the header.

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>

#include "png/PngCodec.h"
#include "service_test_support.h"

namespace {

namespace fs = std::filesystem;
using gg::png::libpngDecode;
using gg::png::stbDecode;

// A PNG of a 1 x 1 picture whose header declares w x h pixels (with a valid header checksum).
std::string pngDeclaring(uint32_t w, uint32_t h) {
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("dot.png"), 1, 1);
    std::string png = ggtest::readFile(dir.file("dot.png"));
    // Writes a big-endian number over four existing bytes, highest byte first, so 4097 becomes 00
    // 00 10 01 and the file keeps its length.
    const auto put32 = [&png](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + size_t(i)] = char(v >> (24 - 8 * i));
    };
    // The width sits at 16, after the 8-byte signature and the 4-byte length and 4-byte type of
    // the header chunk; the height follows at 20.
    put32(16, w);
    put32(20, h);
    // The checksum covers the chunk type and its 13 data bytes, 17 in all from offset 12, and is
    // stored right after them at 29. It has to be computed after both sizes are written; a stale
    // one would get the file refused for its checksum and not for its size.
    put32(29, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    return png;
}

TEST(PngDecoders, AgreeOnEveryPictureOfTheAssetPack) {
    size_t pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(GG_ASSET_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        const std::string bytes = ggtest::readFile(entry.path().string());
        std::string libpngError, stbError;
        const auto a = libpngDecode(bytes.data(), bytes.size(), &libpngError);
        const auto b = stbDecode(bytes.data(), bytes.size(), &stbError);
        // Both results are dereferenced below, so a failed decode has to end the test here.
        ASSERT_TRUE(a) << libpngError;
        ASSERT_TRUE(b) << stbError;
        EXPECT_EQ(a->width, b->width);
        EXPECT_EQ(a->height, b->height);
        EXPECT_TRUE(a->pixels == b->pixels) << "the pixels differ";
        ++pictures;
    }
    EXPECT_GT(pictures, 100u) << "the asset pack at " << GG_ASSET_DIR << " holds too few pictures";
}

TEST(PngDecoders, PremultiplyAlikeAndRefuseTheSameBrokenData) {
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("half.png"), 4, 3, {200, 100, 50, 128});
    const std::string good = ggtest::readFile(dir.file("half.png"));
    const auto a = libpngDecode(good.data(), good.size(), nullptr);
    const auto b = stbDecode(good.data(), good.size(), nullptr);
    ASSERT_TRUE(a && b);
    // Equality alone would also hold if both decoders left the colours straight, so the fixed
    // value on the next line pins down that they premultiply.
    EXPECT_EQ(b->pixels, a->pixels);
    EXPECT_EQ(b->pixels[0], 100);  // 200 * 128 / 255, rounded

    // The last two cases each cross one limit: 4097 x 4096 is 4096 pixels more than 4096 x 4096,
    // while 1 x 8193 is tiny in area and can only fail by its side. Their pixel data still belongs
    // to a 1 x 1 picture.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text file", "this is not a picture\n"},
        {"signature only", good.substr(0, 8)},
        {"truncated header", good.substr(0, 20)},
        {"corrupted pixels", good.substr(0, 40) + std::string(good.size() - 40, '\x5a')},
        {"over 4096 x 4096 in all", pngDeclaring(4097, 4096)},
        {"over the side limit", pngDeclaring(1, 8193)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh strings for each case, so a message left by an earlier refusal cannot satisfy the
        // checks below.
        std::string libpngError, stbError;
        EXPECT_FALSE(libpngDecode(c.bytes.data(), c.bytes.size(), &libpngError));
        EXPECT_FALSE(stbDecode(c.bytes.data(), c.bytes.size(), &stbError));
        EXPECT_FALSE(stbError.empty());
        // A refusal by size says so in both.
        EXPECT_EQ(libpngError.find("refused") != std::string::npos, stbError.find("refused") != std::string::npos)
            << libpngError << " / " << stbError;
    }
}

TEST(PngDecoders, StbWritesWhatLibpngReads) {
    ggtest::TempDir dir;
    const uint8_t straight[] = {255, 0, 0, 255, /**/ 10, 20, 30, 128};
    ASSERT_TRUE(gg::png::stbWrite(dir.file("w.png"), 2, 1, straight));
    const std::string bytes = ggtest::readFile(dir.file("w.png"));
    const auto back = libpngDecode(bytes.data(), bytes.size(), nullptr);
    ASSERT_TRUE(back);
    // The decoder premultiplies, so 10, 20, 30 at alpha 128 come back as 5, 10, 15, and the opaque
    // red is unchanged. This shows that the file itself held straight colours; premultiplied ones
    // would have been halved twice.
    EXPECT_EQ(back->pixels, (std::vector<uint8_t>{255, 0, 0, 255, /**/ 5, 10, 15, 128}));
    // The folder does not exist in the fresh temp dir, so the write has to report failure; a
    // writer that created folders by itself would fail this check.
    EXPECT_FALSE(gg::png::stbWrite(dir.file("no/such/folder/w.png"), 2, 1, straight));
}

}  // namespace
