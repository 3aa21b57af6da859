// WebP through libwebp, which scales while it decodes; an animation shows its first frame.
#include <webp/decode.h>
#include <webp/demux.h>

#include "app/lobby/PictureDecoder.h"

namespace picture_formats {
namespace {

// Deletes the decoder on return and on throw; libwebp accepts null here, so a failed creation is
// covered too.
struct Animation {
    WebPAnimDecoder* decoder = nullptr;
    ~Animation() { WebPAnimDecoderDelete(decoder); }
};

// Decodes straight into the pixels of the returned picture, at its final size, so no full-size
// copy and no PictureScaler is needed.
std::shared_ptr<engine::Picture> DecodeStill(const std::uint8_t* data, std::size_t size, const PictureBox& box) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) throw PictureDecoder::Refused("WebP decoder unavailable");
    // Reads only the header into config.input, which gives the size to check before any pixel
    // memory is taken.
    if (WebPGetFeatures(data, size, &config.input) != VP8_STATUS_OK)
        throw PictureDecoder::Refused("unreadable picture: not a WebP frame");
    PictureDecoder::CheckSize(config.input.width, config.input.height);
    int tw = 0, th = 0;
    PictureScaler::SizeFor(config.input.width, config.input.height, box, &tw, &th);
    auto picture = std::make_shared<engine::Picture>();
    picture->width = tw;
    picture->height = th;
    picture->rgba.resize(static_cast<std::size_t>(tw) * th * 4);
    // Scaling is switched on only when the target differs from the source; otherwise the frame is
    // decoded as it is.
    if (tw != config.input.width || th != config.input.height) {
        config.options.use_scaling = 1;
        config.options.scaled_width = tw;
        config.options.scaled_height = th;
    }
    config.output.colorspace = MODE_RGBA;
    // Tells libwebp to write into the picture's own buffer, which must not be resized until the
    // decode is over. For a 200 x 100 target the stride is 800 and the size 80000 bytes.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = picture->rgba.data();
    config.output.u.RGBA.stride = tw * 4;
    config.output.u.RGBA.size = picture->rgba.size();
    VP8StatusCode status = WebPDecode(data, size, &config);
    // Comes before the status check so that a failed decode is cleaned up too. External memory is
    // left alone, so the picture keeps its pixels.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) throw PictureDecoder::Refused("damaged picture: WebP status " + std::to_string(status));
    return picture;
}

}  // namespace

std::shared_ptr<engine::Picture> DecodeWebp(std::string_view bytes, const PictureBox& box) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data, bytes.size(), &features) != VP8_STATUS_OK)
        throw PictureDecoder::Refused("unreadable picture: damaged WebP header");
    // A still goes through libwebp's own scaling; only animations take the longer way below.
    if (!features.has_animation) return DecodeStill(data, bytes.size(), box);
    // The first frame as the animation shows it (placed and blended on its canvas); the
    // canvas is held only while its rows go through the scaler.
    PictureDecoder::CheckSize(features.width, features.height);
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) throw PictureDecoder::Refused("WebP decoder unavailable");
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    // Only points at the caller's bytes, which therefore have to stay in place as long as the
    // decoder is used.
    WebPData whole{data, bytes.size()};
    Animation animation;
    animation.decoder = WebPAnimDecoderNew(&whole, &options);
    WebPAnimInfo info;
    if (!animation.decoder || !WebPAnimDecoderGetInfo(animation.decoder, &info))
        throw PictureDecoder::Refused("damaged picture: unreadable WebP animation");
    // The rows below are computed from the decoder's canvas size, so that size is checked as well
    // as the one in the header.
    PictureDecoder::CheckSize(info.canvas_width, info.canvas_height);
    std::uint8_t* canvas = nullptr;
    int timestamp = 0;
    // Called once, for the first frame. The canvas belongs to the decoder and goes away with it,
    // so its rows must be scaled before animation is destroyed.
    if (!WebPAnimDecoderGetNext(animation.decoder, &canvas, &timestamp) || !canvas)
        throw PictureDecoder::Refused("damaged picture: WebP animation without frames");
    int w = static_cast<int>(info.canvas_width), h = static_cast<int>(info.canvas_height);
    int tw = 0, th = 0;
    PictureScaler::SizeFor(w, h, box, &tw, &th);
    PictureScaler scaler(w, h, tw, th);
    // Canvas rows follow each other without padding: at a width of 300, row 2 starts at byte 2400.
    for (int y = 0; y < h; ++y) scaler.AddRow(canvas + static_cast<std::size_t>(y) * w * 4);
    return scaler.Finish();
}

}  // namespace picture_formats
