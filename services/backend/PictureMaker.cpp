/*
 * Turns a text key into a square PNG. The key is hashed once, and different bits of the hash
 * choose the size, the colours and the shape, so the result depends on nothing else. Draw fills an
 * RGB buffer pixel by pixel and hands it to libpng through EncodeRgb; Png adds a cache guarded by
 * a mutex.
 */
#include "services/backend/PictureMaker.h"

#include <png.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace services {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// 32-bit FNV-1a; the multiplication wraps modulo 2^32 by design. Bytes are read as unsigned so
// that characters above 127 hash alike on every platform. Changing this changes each key's size
// and picture.
std::uint32_t Fnv1a(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

// The mask 0xBF clears bit 6, leaving at most 191, so a channel lies in 64..255 and cannot
// overflow its byte.
Rgb Colour(std::uint32_t bits) {
    // Keep every channel away from black so the motif stays visible.
    return {static_cast<std::uint8_t>(64 + (bits & 0xBF)), static_cast<std::uint8_t>(64 + ((bits >> 8) & 0xBF)),
            static_cast<std::uint8_t>(64 + ((bits >> 16) & 0xBF))};
}

// Background, a diagonal band whose angle and width come from the key, and a centre disc.
Rgb PixelAt(int x, int y, int n, std::uint32_t hash) {
    Rgb background = Colour(hash);
    Rgb band = Colour(hash * 2654435761u);
    Rgb disc = {static_cast<std::uint8_t>(255 - background[0]), static_cast<std::uint8_t>(255 - background[1]),
                static_cast<std::uint8_t>(255 - background[2])};
    // The white frame, 4 pixels wide, is tested first and so covers disc and band.
    if (x < 4 || y < 4 || x >= n - 4 || y >= n - 4) {
        return {255, 255, 255};
    }
    // Scales with the picture: 16 to 39 pixels at n = 128, twice that range's base at 256.
    int radius = (16 + static_cast<int>((hash >> 24) % 24)) * n / 128;
    int dx = x - n / 2, dy = y - n / 2;
    if (dx * dx + dy * dy <= radius * radius) {
        return disc;
    }
    int slope = 1 + static_cast<int>((hash >> 4) % 3);
    int width = 10 + static_cast<int>((hash >> 12) % 20);
    // The pattern repeats every 2 * width + 20 steps. With width 10 the period is 40: offsets 0 to
    // 9 are band, 10 to 39 background.
    int offset = (x * slope + y) % (2 * width + 20);
    return offset < width ? band : background;
}

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

// The lock is held while drawing, so two callers cannot draw the same key twice. The returned
// reference stays valid as the cache grows, because std::map does not move its entries and none
// are erased.
const std::string& PictureMaker::Png(const std::string& key) {
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, Draw(key)).first;
    }
    return it->second;
}

int PictureMaker::SizeFor(const std::string& key) {
    constexpr int sizes[] = {96, 128, 192, 256};
    return sizes[(Fnv1a(key) >> 8) % 4];
}

std::string PictureMaker::Draw(const std::string& key) {
    std::uint32_t hash = Fnv1a(key);
    const int kSize = SizeFor(key);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 3);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Rgb p = PixelAt(x, y, kSize, hash);
            std::copy(p.begin(), p.end(), pixels.begin() + (static_cast<std::size_t>(y) * kSize + x) * 3);
        }
    }
    return EncodeRgb(pixels, kSize);
}

std::string PictureMaker::EncodeRgb(const std::vector<std::uint8_t>& pixels, const int kSize) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero, so later
    // failures share this cleanup with failed creation.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png encoding failed");
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, kSize, kSize, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kSize; ++y) {
        png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * kSize * 3);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace services
