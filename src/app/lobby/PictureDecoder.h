#pragma once
// Decodes the picture formats providers publish (PNG, JPEG, GIF's first frame, WebP) straight
// to the size its box needs: each format is read row by row (or scaled by its own library)
// into a PictureScaler, so a large picture never stands in memory at full size. Sizes are
// checked before anything is allocated. Portable (no platform headers); safe on worker threads.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/lobby/PictureScaler.h"
#include "engine/Picture.h"

class PictureDecoder {
public:
    // Larger pictures are refused: no tile needs them, and decoding one would take seconds.
    static constexpr int MaxSide = 4096;

    enum class Format { Unknown, Png, Jpeg, Gif, Webp };

    struct Refused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static Format FormatOf(std::string_view bytes);
    // Throws Refused with the reason: not a picture, damaged, or larger than MaxSide.
    static std::shared_ptr<engine::Picture> Decode(std::string_view bytes, const PictureBox& box = {});
    // Throws Refused when a side is 0 or above MaxSide.
    static void CheckSize(long long w, long long h);
};

// One decoder per format, in its own file.
namespace picture_formats {
std::shared_ptr<engine::Picture> DecodePng(std::string_view bytes, const PictureBox& box);
std::shared_ptr<engine::Picture> DecodeJpeg(std::string_view bytes, const PictureBox& box);
std::shared_ptr<engine::Picture> DecodeGif(std::string_view bytes, const PictureBox& box);
std::shared_ptr<engine::Picture> DecodeWebp(std::string_view bytes, const PictureBox& box);
}  // namespace picture_formats
