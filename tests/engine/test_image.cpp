// PNG decoding: sizes and premultiplied pixels of good pictures; broken files give nothing and
// never crash.

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>

#include "gg/Image.h"
#include "service_test_support.h"

namespace {

// Writes straight RGBA pixels with libpng itself, independent of Image::savePng.
void writeStraightPng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(w);
    png.height = png_uint_32(h);
    png.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr));
}

TEST(Image, DecodesSizeAndPremultipliesAlpha) {
    ggtest::TempDir dir;
    const std::string path = dir.file("p.png");
    // 3 x 2, first row at the top.
    writeStraightPng(path, 3, 2,
                     {255, 0, 0, 255, /**/ 200, 100, 50, 128, /**/ 255, 255, 255, 0,  //
                      0, 0, 255, 255, /**/ 10, 20, 30, 255, /**/ 255, 255, 255, 1});
    std::string error;
    const auto image = gg::Image::loadPng(path, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels, (std::vector<uint8_t>{255, 0, 0, 255, /**/ 100, 50, 25, 128, /**/ 0, 0, 0, 0,  //
                                                    0, 0, 255, 255, /**/ 10, 20, 30, 255, /**/ 1, 1, 1, 1}));
    // The same bytes decode the same from memory.
    const std::string bytes = ggtest::readFile(path);
    const auto fromMemory = gg::Image::decodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(fromMemory);
    EXPECT_EQ(fromMemory->pixels, image->pixels);
}

TEST(Image, SaveUndoesThePremultiplication) {
    ggtest::TempDir dir;
    gg::Image image;
    image.width = 2;
    image.height = 1;
    image.pixels = {100, 50, 25, 128, /**/ 0, 0, 0, 0};
    ASSERT_TRUE(image.savePng(dir.file("s.png")));
    const auto back = gg::Image::loadPng(dir.file("s.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, image.pixels);

    gg::Image empty;
    EXPECT_FALSE(empty.savePng(dir.file("e.png")));
    image.pixels.pop_back();  // fewer bytes than the size says
    EXPECT_FALSE(image.savePng(dir.file("short.png")));
    const gg::Image dot{1, 1, {1, 2, 3, 255}};
    EXPECT_FALSE(dot.savePng(dir.file("no/such/folder/x.png")));
}

TEST(Image, BrokenFilesGiveNothingWithAReason) {
    ggtest::TempDir dir;
    const std::string goodPath = dir.file("good.png");
    ggtest::writeSolidPng(goodPath, 16, 16, {10, 200, 30, 255});
    const std::string good = ggtest::readFile(goodPath);
    const struct {
        const char* name;
        std::string bytes;  // "-" = no file at all
    } cases[] = {
        {"missing", "-"},
        {"zero bytes", ""},
        {"text file", "this is not a picture\n"},
        {"signature only", good.substr(0, 8)},
        {"truncated header", good.substr(0, 20)},
        {"truncated pixels", good.substr(0, good.size() - 20)},
        {"corrupted pixels", good.substr(0, 40) + std::string(good.size() - 40, '\x5a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".png");
        if (c.bytes != "-") ggtest::writeFile(path, c.bytes);
        std::string error;
        EXPECT_FALSE(gg::Image::loadPng(path, &error));
        EXPECT_FALSE(error.empty());
        if (c.bytes != "-") {
            EXPECT_FALSE(gg::Image::decodePng(c.bytes.data(), c.bytes.size()));
        }
    }
    EXPECT_FALSE(gg::Image::decodePng(nullptr, 0));
    EXPECT_FALSE(gg::Image::loadPng(dir.path()));  // a folder
}

TEST(Image, RefusesPicturesOverTheSideLimit) {
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("limit.png"), 8192, 1);
    ggtest::writeSolidPng(dir.file("over.png"), 1, 8193);
    const auto limit = gg::Image::loadPng(dir.file("limit.png"));
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->pixels.size(), 8192u * 4);
    std::string error;
    EXPECT_FALSE(gg::Image::loadPng(dir.file("over.png"), &error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
}

// A PNG of a 1 x 1 picture whose header declares w x h pixels (with a valid header checksum).
std::string pngDeclaring(uint32_t w, uint32_t h) {
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("dot.png"), 1, 1);
    std::string png = ggtest::readFile(dir.file("dot.png"));
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4), 5 more fields, CRC (4).
    const auto put32 = [&png](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + size_t(i)] = char(v >> (24 - 8 * i));
    };
    put32(16, w);
    put32(20, h);
    put32(29, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    return png;
}

TEST(Image, RefusesPicturesOverThePixelLimitFromTheHeader) {
    // Within the side limit but over 4096 x 4096 pixels in all: refused before any pixel memory
    // is taken, not decoded until the data runs out.
    for (const auto& [w, h] : {std::pair{4097u, 4096u}, std::pair{8192u, 8192u}}) {
        const std::string png = pngDeclaring(w, h);
        std::string error;
        EXPECT_FALSE(gg::Image::decodePng(png.data(), png.size(), &error));
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
    }
    const std::string honest = pngDeclaring(1, 1);
    EXPECT_TRUE(gg::Image::decodePng(honest.data(), honest.size()));
}

// The file with an empty IDAT chunk (a right checksum) before its first one: valid PNG, which
// stb_image decodes by copying from a null pointer.
std::string withEmptyIdatFirst(const std::string& png) {
    const size_t idat = png.find("IDAT") - 4;
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4));
    std::string chunk("\0\0\0\0IDAT", 8);
    for (int i = 0; i < 4; ++i) chunk += char(crc >> (24 - 8 * i));
    return png.substr(0, idat) + chunk + png.substr(idat);
}

// Every decode is checked first: bytes the decoders would trust (an empty first pixel chunk, a
// chunk length past the end) are refused with the check's reason, also when they come straight
// to the decoder without an earlier check.
TEST(Image, DecodeRefusesWhatTheCheckRefuses) {
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("good.png"), 40, 30, {10, 200, 30, 255});
    const std::string good = ggtest::readFile(dir.file("good.png"));
    std::string lying = good;
    const size_t length = good.find("IDAT") - 4;
    lying.replace(length, 4, std::string("\x7f\xff\xff\x00", 4));
    for (const auto& [bytes, reason] : {std::pair{withEmptyIdatFirst(good), "empty pixel chunk"},
                                        std::pair{lying, "past the end"}}) {
        std::string error;
        EXPECT_FALSE(gg::Image::decodePng(bytes.data(), bytes.size(), &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    EXPECT_TRUE(gg::Image::decodePng(good.data(), good.size()));
}

// The check without inflating: a good file passes with its size; damage anywhere in its
// structure is caught; pixel data that is wrong only once inflated passes (the decoder says so).
TEST(Image, CheckTellsBrokenStructureFromGoodWithoutInflating) {
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("good.png"), 40, 30, {10, 200, 30, 255});
    const std::string good = ggtest::readFile(dir.file("good.png"));
    const size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::string flipped = good;
    flipped[idat + 8] = char(flipped[idat + 8] ^ 0x10);  // a byte of the pixel data
    std::string colourType7 = ggtest::withChunk(good, "IHDR", good.substr(16, 9) + '\x07' + good.substr(26, 3));
    const std::string zeroWidth = ggtest::withChunk(good, "IHDR", std::string(4, '\0') + good.substr(20, 9));
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;  // a word of the reason
    } broken[] = {
        {"empty", "", "no data"},
        {"text", "this is not a picture", "not a PNG"},
        {"signature only", good.substr(0, 8), "IEND"},
        {"cut in the header", good.substr(0, 20), "past the end"},
        {"cut in the pixels", good.substr(0, idat + 10), "past the end"},
        {"cut before the end chunk", good.substr(0, good.size() - 12), "IEND"},
        {"cut inside the end chunk", good.substr(0, good.size() - 3), "ends inside"},
        {"a flipped byte in the pixel data", flipped, "checksum"},
        {"huge header", ggtest::withChunk(good, "IHDR", std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8) + good.substr(24, 5)), "refused"},
        {"zero width", zeroWidth, "refused"},
        {"colour type 7", colourType7, "colour type 7"},
        {"no pixel data", good.substr(0, 33) + good.substr(good.size() - 12), "no pixel data"},
        {"the end chunk first", good.substr(0, 8) + good.substr(good.size() - 12), "header"},
        {"an empty first pixel chunk", withEmptyIdatFirst(good), "empty pixel chunk"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.name);
        int w = -1, h = -1;
        std::string error;
        EXPECT_FALSE(gg::Image::checkPng(c.bytes.data(), c.bytes.size(), w, h, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    int w = 0, h = 0;
    EXPECT_TRUE(gg::Image::checkPng(good.data(), good.size(), w, h));
    EXPECT_EQ(std::pair(w, h), std::pair(40, 30));
    // Bad deflate data with right checksums passes; only decoding finds it out.
    const std::string badDeflate = ggtest::withChunk(good, "IDAT", std::string("\x78\x9c") + std::string(20, '\xff'));
    EXPECT_TRUE(gg::Image::checkPng(badDeflate.data(), badDeflate.size(), w, h));
    EXPECT_FALSE(gg::Image::decodePng(badDeflate.data(), badDeflate.size()));
}

}  // namespace
