#pragma once
// Decoded pictures: RGBA8, premultiplied alpha, rows top to bottom.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gg {

/// A decoded picture in memory.
struct Image {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, RGBA with premultiplied alpha, first row at the top.
    std::vector<uint8_t> pixels;

    /// Reads (as an asset file, within its size limit) and decodes a PNG file; nullopt (and a
    /// message in error) when it is missing, refused or broken.
    [[nodiscard]] static std::optional<Image> loadPng(const std::string& path, std::string* error = nullptr);
    /// Decodes PNG data in memory; a picture over 8192 pixels a side or 4096 x 4096 in all is
    /// refused from its header, before any pixel memory is taken.
    [[nodiscard]] static std::optional<Image> decodePng(const void* data, size_t size, std::string* error = nullptr);
    /// Checks PNG data without inflating its pixels: the signature, a header chunk first
    /// within the size limits decodePng applies, every chunk inside the data with a right
    /// checksum, a palette where the picture needs one, pixel data, and an end chunk. True with
    /// the picture's size; false with the reason. Pixel data that passes may still not inflate.
    [[nodiscard]] static bool checkPng(const void* data, size_t size, int& width, int& height,
                                       std::string* error = nullptr);
    /// Writes the image as a PNG (un-premultiplying) through a temporary file and a rename, so
    /// that a failed write leaves what was at path; false (with the reason in error) on failure.
    [[nodiscard]] bool savePng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace gg
