// WebP through libwebp, which scales while it decodes; an animation shows its first frame.
#include <webp/decode.h>
#include <webp/demux.h>

#include "app/lobby/PictureDecoder.h"

namespace picture_formats {
namespace {

struct Demux {
    WebPDemuxer* demux = nullptr;
    WebPIterator frame{};
    bool haveFrame = false;
    ~Demux() {
        if (haveFrame) WebPDemuxReleaseIterator(&frame);
        WebPDemuxDelete(demux);
    }
};

std::shared_ptr<engine::Picture> DecodeStill(const std::uint8_t* data, std::size_t size, const PictureBox& box) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) throw PictureDecoder::Refused("WebP decoder unavailable");
    if (WebPGetFeatures(data, size, &config.input) != VP8_STATUS_OK)
        throw PictureDecoder::Refused("unreadable picture: not a WebP frame");
    PictureDecoder::CheckSize(config.input.width, config.input.height);
    int tw = 0, th = 0;
    PictureScaler::SizeFor(config.input.width, config.input.height, box, &tw, &th);
    auto picture = std::make_shared<engine::Picture>();
    picture->width = tw;
    picture->height = th;
    picture->rgba.resize(static_cast<std::size_t>(tw) * th * 4);
    if (tw != config.input.width || th != config.input.height) {
        config.options.use_scaling = 1;
        config.options.scaled_width = tw;
        config.options.scaled_height = th;
    }
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = picture->rgba.data();
    config.output.u.RGBA.stride = tw * 4;
    config.output.u.RGBA.size = picture->rgba.size();
    VP8StatusCode status = WebPDecode(data, size, &config);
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
    if (!features.has_animation) return DecodeStill(data, bytes.size(), box);
    WebPData whole{data, bytes.size()};
    Demux d;
    d.demux = WebPDemux(&whole);
    if (!d.demux) throw PictureDecoder::Refused("damaged picture: unreadable WebP animation");
    d.haveFrame = WebPDemuxGetFrame(d.demux, 1, &d.frame) != 0;
    if (!d.haveFrame) throw PictureDecoder::Refused("damaged picture: WebP animation without frames");
    return DecodeStill(d.frame.fragment.bytes, d.frame.fragment.size, box);
}

}  // namespace picture_formats
