/*
 * Chooses a decoder from the leading bytes alone and passes it the data and the box unchanged.
 * CheckSize is the size limit the decoders share, and failures found here are thrown as Refused.
 */
#include "app/lobby/PictureDecoder.h"

#include <cstring>

PictureDecoder::Format PictureDecoder::FormatOf(std::string_view b) {
    auto starts = [&](std::size_t at, std::string_view magic) {
        // The length is tested first, so short or empty input is simply no match; substr would
        // throw for a start beyond the end.
        return b.size() >= at + magic.size() && b.substr(at, magic.size()) == magic;
    };
    if (starts(0, "\x89PNG\r\n\x1a\n")) return Format::Png;
    if (starts(0, "\xFF\xD8\xFF")) return Format::Jpeg;
    if (starts(0, "GIF87a") || starts(0, "GIF89a")) return Format::Gif;
    // Bytes 4 to 7 of a RIFF file hold its length, so the WEBP tag is looked for at offset 8.
    if (starts(0, "RIFF") && starts(8, "WEBP")) return Format::Webp;
    return Format::Unknown;
}

// A side of exactly MaxSide still passes.
void PictureDecoder::CheckSize(long long w, long long h) {
    if (w <= 0 || h <= 0) throw Refused("empty picture");
    if (w > MaxSide || h > MaxSide)
        throw Refused("picture of " + std::to_string(w) + " x " + std::to_string(h) + " is larger than " +
                      std::to_string(MaxSide) + " x " + std::to_string(MaxSide));
}

std::shared_ptr<engine::Picture> PictureDecoder::Decode(std::string_view bytes, const PictureBox& box) {
    switch (FormatOf(bytes)) {
        case Format::Png: return picture_formats::DecodePng(bytes, box);
        case Format::Jpeg: return picture_formats::DecodeJpeg(bytes, box);
        case Format::Gif: return picture_formats::DecodeGif(bytes, box);
        case Format::Webp: return picture_formats::DecodeWebp(bytes, box);
        case Format::Unknown: break;
    }
    throw Refused("not a PNG, JPEG, GIF or WebP picture");
}
