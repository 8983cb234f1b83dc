/*
 * Turns a cairo ARGB32 surface into the bytes of a small PNG file. The pixels are made straight,
 * stripped of alpha when fully opaque, filtered two ways with the better one kept, then deflated
 * by zopfli and wrapped in chunks. Since zopfli is slow, its output can be kept in a folder under
 * a name hashed from its input. The folder and the names asked for so far are shared state under
 * one mutex. Choose the folder before encoding and prune after it, because pruning deletes
 * whatever this run has not asked for.
 */
#include "png_writer.hpp"

#include <zlib.h>
#include <zopfli/zlib_container.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <cstring>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

}  // namespace

// Straight RGBA rows from cairo's premultiplied native-endian ARGB32.
std::vector<uint8_t> straight_rgba(cairo_surface_t* surface) {
    // Finishes pending drawing, so that the bytes read below are up to date.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Source rows step by cairo's stride, while output rows are packed with no gap.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        uint8_t* out = rgba.data() + size_t(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a == 0) {
                // Invisible pixels all become the same four zeros, which also compress well.
                r = g = b = 0;
            } else if (a < 255) {
                // Undoes the premultiplying, and a / 2 rounds to nearest: a stored red of 64 at
                // alpha 128 gives (16320 + 64) / 128 = 128.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
                // A channel above its alpha would overflow a byte: 11 at alpha 10 comes to 281 and
                // is held at 255.
                if (r > 255) r = 255;
                if (g > 255) g = 255;
                if (b > 255) b = 255;
            }
            out[x * 4 + 0] = uint8_t(r);
            out[x * 4 + 1] = uint8_t(g);
            out[x * 4 + 2] = uint8_t(b);
            out[x * 4 + 3] = uint8_t(a);
        }
    }
    return rgba;
}


namespace {

// Picks whichever of left, above and upper left lies nearest to a + b - c. Ties go to a, then b,
// then c; a PNG decoder breaks them in that order, so changing it would corrupt pictures.
uint8_t paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

/// One row filtered with PNG filter `type` (0 none, 1 sub, 2 up, 3 average, 4 Paeth) into `out`
/// (the type byte, then the bytes).
void filter_row(int type, const uint8_t* row, const uint8_t* above, size_t length, size_t bpp, uint8_t* out) {
    out[0] = uint8_t(type);
    for (size_t i = 0; i < length; ++i) {
        // Neighbours outside the picture count as 0. They are raw bytes, not filtered ones, and
        // lie bpp bytes back so that red is compared with red.
        int a = i >= bpp ? row[i - bpp] : 0, b = above ? above[i] : 0, c = above && i >= bpp ? above[i - bpp] : 0;
        int predicted = type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : type == 4 ? paeth(a, b, c) : 0;
        // The difference wraps modulo 256, and the decoder's addition wraps back: 5 predicted as
        // 10 is stored as 251.
        out[i + 1] = uint8_t(row[i] - predicted);
    }
}

/// Every row filtered the same way (`type` 0..4), or, with `type` -1, each with the filter whose
/// output bytes, read as signed, sum smallest (the usual heuristic: small residues compress best).
std::vector<uint8_t> filter_rows(const std::vector<uint8_t>& pixels, int width, int height, size_t bpp, int type) {
    const size_t length = size_t(width) * bpp;
    std::vector<uint8_t> out((length + 1) * size_t(height)), trial(length + 1);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + size_t(y) * length;
        const uint8_t* above = y > 0 ? row - length : nullptr;
        uint8_t* into = out.data() + size_t(y) * (length + 1);
        if (type >= 0) {
            filter_row(type, row, above, length, bpp, into);
            continue;
        }
        uint64_t best = UINT64_MAX;
        for (int t = 0; t <= 4; ++t) {
            filter_row(t, row, above, length, bpp, trial.data());
            uint64_t sum = 0;
            // Read as signed, 251 counts as 5, so small steps down cost as little as small steps
            // up. The type byte at index 0 is left out.
            for (size_t i = 1; i <= length; ++i) sum += uint64_t(std::abs(int(int8_t(trial[i]))));
            // On a tie the lower filter number stays.
            if (sum < best) {
                best = sum;
                std::copy(trial.begin(), trial.end(), into);
            }
        }
    }
    return out;
}

/// The filtering that deflates smallest: the heuristic's, or none at all (which wins on large
/// flat areas), judged by zlib's quick deflate.
std::vector<uint8_t> best_filtering(const std::vector<uint8_t>& pixels, int width, int height, size_t bpp) {
    std::vector<uint8_t> best;
    uLongf best_size = 0;
    for (int type : {-1, 0}) {
        std::vector<uint8_t> filtered = filter_rows(pixels, width, height, bpp, type);
        std::vector<uint8_t> packed(compressBound(uLong(filtered.size())));
        uLongf size = uLongf(packed.size());
        // A failed trial is given the full buffer size, so that it does not win by an unset or
        // partial figure.
        if (compress2(packed.data(), &size, filtered.data(), uLong(filtered.size()), 6) != Z_OK) size = uLongf(packed.size());
        // The first candidate is taken whatever its size; on a tie the heuristic's rows stay.
        if (best.empty() || size < best_size) {
            best = std::move(filtered);
            best_size = size;
        }
    }
    return best;
}

// ---- the cache of deflated pictures -------------------------------------------------------

struct Cache {
    std::mutex mutex;
    std::filesystem::path dir;
    // Names asked for since the folder was set, whether found or newly made; pruning spares these.
    std::set<std::string> used;
};
Cache& cache() {
    static Cache c;
    return c;
}

/// A 128-bit name for the filtered rows and their header (two FNV-1a hashes), as hex.
std::string cache_key(const uint8_t* header, const std::vector<uint8_t>& filtered) {
    // The iteration count seeds the second hash, so changing that setting gives new names and
    // older streams are not picked up.
    uint64_t a = 1469598103934665603ull, b = 0x84222325cbf29ce4ull ^ uint64_t(kPngCompressionIterations);
    auto mix = [&](uint8_t byte) {
        a = (a ^ byte) * 1099511628211ull;
        b = (b ^ byte) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
    };
    // The header is mixed in too, so equal rows under a different size or colour type get another
    // name.
    for (int i = 0; i < 13; ++i) mix(header[i]);
    for (uint8_t byte : filtered) mix(byte);
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(a), static_cast<unsigned long long>(b));
    return text;
}

/// A zlib stream that holds `filtered`: its header is zlib's and its checksum matches.
bool holds(const std::vector<uint8_t>& stream, const std::vector<uint8_t>& filtered) {
    // Two header bytes and four checksum bytes are the least a zlib stream has. The low nibble 8
    // means deflate, and the first two bytes as one number must divide by 31: 0x78DA is 30938, or
    // 31 * 998. A file that could not be opened arrives empty and fails here.
    if (stream.size() < 6 || (stream[0] & 0x0f) != 8 || ((stream[0] << 8) | stream[1]) % 31 != 0) return false;
    uLong adler = adler32(1, filtered.data(), uInt(filtered.size()));
    const uint8_t* tail = stream.data() + stream.size() - 4;
    return (uLong(tail[0]) << 24 | uLong(tail[1]) << 16 | uLong(tail[2]) << 8 | uLong(tail[3])) == adler;
}

/// The zopfli-deflated rows, from the cache when it has them.
std::vector<uint8_t> deflate_rows(const uint8_t* header, const std::vector<uint8_t>& filtered) {
    std::filesystem::path path;
    {
        Cache& c = cache();
        // Held for the name and the bookkeeping, not for reading or deflating, so several threads
        // can compress at once.
        std::lock_guard<std::mutex> lock(c.mutex);
        if (!c.dir.empty()) {
            std::string key = cache_key(header, filtered);
            c.used.insert(key);
            path = c.dir / key;
        }
    }
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> stream{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (holds(stream, filtered)) return stream;
    }
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    options.numiterations = kPngCompressionIterations;
    // Zopfli appends to this buffer and allocates it with malloc, so it must start null with size
    // 0 and be released with free.
    unsigned char* compressed = nullptr;
    size_t compressed_size = 0;
    ZopfliZlibCompress(&options, filtered.data(), filtered.size(), &compressed, &compressed_size);
    if (compressed == nullptr) throw std::runtime_error("encode_png: out of memory");
    std::vector<uint8_t> stream(compressed, compressed + compressed_size);
    std::free(compressed);
    if (!path.empty()) {
        // Written under a temporary name and renamed when complete, so a broken-off write does not
        // leave a half file under the real name. Failures here are ignored: the picture is already
        // in memory, and just the reuse is lost.
        std::filesystem::path partial = path;
        partial += ".partial";
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(stream.data()), std::streamsize(stream.size()));
        out.close();
        std::error_code ignored;
        if (out) std::filesystem::rename(partial, path, ignored);
        else std::filesystem::remove(partial, ignored);
    }
    return stream;
}

// Most significant byte first, as PNG wants: 13 becomes 0, 0, 0, 13.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void put_chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t length) {
    put32(out, uint32_t(length));
    // The checksum covers the type and the data but not the length, so its start is noted after
    // the length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + length);
    put32(out, uint32_t(crc32(0, out.data() + start, uInt(length + 4))));
}

}  // namespace

std::vector<uint8_t> encode_png(cairo_surface_t* surface) {
    // straight_rgba reads 32-bit pixels with alpha in the top byte; another format would be
    // misread.
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        throw std::runtime_error("encode_png: surface is not ARGB32");
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0) throw std::runtime_error("encode_png: empty picture");
    std::vector<uint8_t> rgba = straight_rgba(surface);

    // A picture without a see-through pixel is written without its alpha channel.
    bool opaque = true;
    for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
    std::vector<uint8_t> pixels;
    if (opaque) {
        pixels.reserve(rgba.size() / 4 * 3);
        for (size_t i = 0; i < rgba.size(); i += 4) pixels.insert(pixels.end(), rgba.begin() + long(i), rgba.begin() + long(i + 3));
    } else {
        pixels = std::move(rgba);
    }
    const size_t bpp = opaque ? 3 : 4;
    std::vector<uint8_t> filtered = best_filtering(pixels, width, height, bpp);

    // The last three bytes stay 0: deflate, the standard filter set and no interlacing.
    uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = uint8_t(uint32_t(width) >> (24 - 8 * i));
        header[4 + i] = uint8_t(uint32_t(height) >> (24 - 8 * i));
    }
    header[8] = 8;                 // bits per channel
    header[9] = opaque ? 2 : 6;    // colour, or colour with alpha
    std::vector<uint8_t> stream = deflate_rows(header, filtered);

    std::vector<uint8_t> out = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    put_chunk(out, "IHDR", header, sizeof header);
    put_chunk(out, "IDAT", stream.data(), stream.size());
    put_chunk(out, "IEND", nullptr, 0);
    return out;
}

void use_png_cache(const std::filesystem::path& dir) {
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.dir = dir;
    // Names noted for an earlier folder must not count for this one. An empty path turns the cache
    // off.
    c.used.clear();
    if (!dir.empty()) std::filesystem::create_directories(dir);
}

// Meant for the end of a complete run: after a partial one, the pictures not made would lose their
// entries. Other regular files directly in the folder go too, including leftover .partial ones.
// Returns how many were removed; a file that cannot be deleted is skipped and not counted.
size_t prune_png_cache() {
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    size_t removed = 0;
    if (c.dir.empty()) return removed;
    for (const auto& entry : std::filesystem::directory_iterator(c.dir)) {
        if (!entry.is_regular_file() || c.used.count(entry.path().filename().string())) continue;
        std::error_code ignored;
        if (std::filesystem::remove(entry.path(), ignored)) ++removed;
    }
    return removed;
}

}  // namespace assetgen
