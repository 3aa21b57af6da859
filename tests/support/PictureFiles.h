#pragma once
// Pictures in the formats providers publish, made in the test: a pattern whose left half is
// one colour and right half another, so scaling and cutting can be checked by sampling.
#include <cstdint>
#include <string>

#include "engine/Picture.h"

namespace support {

struct Rgba {
    std::uint8_t r, g, b, a;
};

constexpr Rgba patternLeft{220, 30, 30, 255};
constexpr Rgba patternRight{30, 40, 220, 255};

// Left half patternLeft, right half patternRight (or one colour when left == right).
engine::Picture TwoHalves(int w, int h, Rgba left = patternLeft, Rgba right = patternRight);
// The pixel at x, y.
Rgba PixelAt(const engine::Picture& picture, int x, int y);
// Each channel within `tolerance` (lossy formats, averaging).
bool Near(Rgba a, Rgba b, int tolerance = 12);

std::string PngBytes(const engine::Picture& picture);
std::string JpegBytes(const engine::Picture& picture, int quality = 90);
std::string WebpBytes(const engine::Picture& picture, bool lossless = false);
// An animated WebP of two frames of the same size.
std::string WebpAnimationBytes(const engine::Picture& first, const engine::Picture& second);
// A GIF on a 6x6x6 colour cube; with `second`, an animation whose later frame is that picture;
// pixels of alpha 0 become the transparent colour.
std::string GifBytes(const engine::Picture& first, const engine::Picture* second = nullptr);

}  // namespace support
