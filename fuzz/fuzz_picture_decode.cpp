// A downloaded tile picture: any bytes a picture address answers with (a provider's file in
// any format, damaged, cut, or no picture at all), decoded for a box the first bytes choose.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "app/lobby/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    PictureBox box{data[0] % 64, data[1] % 64, (data[2] & 1) != 0};
    std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);
    std::shared_ptr<engine::Picture> picture;
    try {
        picture = PictureDecoder::Decode(bytes, box);
    } catch (const PictureDecoder::Refused&) {
        return 0;  // the tile keeps its placeholder
    }
    FUZZ_CHECK(picture != nullptr);
    FUZZ_CHECK(picture->width >= 1 && picture->width <= PictureDecoder::MaxSide);
    FUZZ_CHECK(picture->height >= 1 && picture->height <= PictureDecoder::MaxSide);
    FUZZ_CHECK(picture->rgba.size() == static_cast<std::size_t>(picture->width) * picture->height * 4);
    // Never larger than its box needs: covering it takes at most one side past it.
    if (box.width > 0 && box.height > 0) {
        FUZZ_CHECK(box.cover ? (picture->width <= box.width || picture->height <= box.height)
                             : (picture->width <= box.width + 1 && picture->height <= box.height + 1));
    }
    return 0;
}
