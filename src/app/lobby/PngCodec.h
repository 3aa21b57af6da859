#pragma once
// PNG decoding and encoding for the picture cache, through libpng's simplified API.
// Decoding checks the stored size before it allocates, so a picture with absurd dimensions
// costs nothing. Safe to call from worker threads.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Picture.h"

class PngCodec {
public:
    // Larger pictures are refused: no tile needs them, and their pixels would not fit a phone.
    static constexpr int MaxSide = 4096;

    struct Refused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Throws Refused with the reason: not a picture, damaged, or larger than MaxSide.
    static std::shared_ptr<engine::Picture> Decode(std::string_view bytes, int maxSide = MaxSide);
    static std::string Encode(const engine::Picture& picture);
};
