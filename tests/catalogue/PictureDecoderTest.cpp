#include <gtest/gtest.h>

#include <functional>

#include "app/lobby/PictureDecoder.h"
#include "support/PictureFiles.h"

namespace {

using support::Near;
using support::patternLeft;
using support::patternRight;
using support::PixelAt;
using support::TwoHalves;

struct Format {
    const char* name;
    std::function<std::string(const engine::Picture&)> encode;
    int tolerance;  // lossy formats and the GIF's colour cube
};

const Format formats[] = {
    {"PNG", support::PngBytes, 2},
    {"JPEG", [](const engine::Picture& p) { return support::JpegBytes(p); }, 16},
    {"GIF", [](const engine::Picture& p) { return support::GifBytes(p); }, 30},
    {"WebP", [](const engine::Picture& p) { return support::WebpBytes(p); }, 16},
    {"WebP lossless", [](const engine::Picture& p) { return support::WebpBytes(p, true); }, 2},
};

// The left and right halves keep their colours, away from the seam and the edges.
void ExpectHalves(const engine::Picture& p, int tolerance) {
    int y = p.height / 2;
    EXPECT_TRUE(Near(PixelAt(p, p.width / 8, y), patternLeft, tolerance));
    EXPECT_TRUE(Near(PixelAt(p, p.width - 1 - p.width / 8, y), patternRight, tolerance));
}

// Each format, at sizes from a tile's own to the largest accepted, comes out at the size its
// box needs: never larger than the source, the aspect ratio kept, the box covered (fill) or
// the picture whole inside it (fit).
TEST(PictureDecoder, EveryFormatDecodesToTheSizeItsBoxNeeds) {
    struct Size {
        int w, h;
        PictureBox box;
        int wantW, wantH;
    };
    const Size sizes[] = {
        {96, 64, {}, 96, 64},                     // no box: as it is
        {96, 64, {196, 190, true}, 96, 64},       // smaller than its box: never enlarged
        {1024, 1024, {196, 190, true}, 196, 196}, // square art covering a game tile
        {1024, 1024, {236, 120, false}, 120, 120},// square logo whole inside a product tile
        {2000, 1000, {236, 120, true}, 240, 120},
        {2000, 1000, {236, 120, false}, 236, 118},
        {4096, 4096, {392, 380, true}, 392, 392}, // the largest accepted, at a display scale of 2
    };
    for (const Format& f : formats) {
        for (const Size& s : sizes) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(s.w) + "x" + std::to_string(s.h) + " in " +
                         std::to_string(s.box.width) + "x" + std::to_string(s.box.height));
            if (std::string(f.name) == "GIF" && s.w > 2048) continue;  // the encoder here is slow; 2048 below
            auto picture = PictureDecoder::Decode(f.encode(TwoHalves(s.w, s.h)), s.box);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->width, s.wantW);
            EXPECT_EQ(picture->height, s.wantH);
            EXPECT_EQ(picture->rgba.size(), static_cast<std::size_t>(s.wantW) * s.wantH * 4);
            ExpectHalves(*picture, f.tolerance);
        }
    }
    auto gif = PictureDecoder::Decode(support::GifBytes(TwoHalves(2048, 1536)), {196, 190, true});
    EXPECT_EQ(gif->width, 253);
    EXPECT_EQ(gif->height, 190);
}

// An animation shows its first frame, with its transparency.
TEST(PictureDecoder, AnimationsShowTheirFirstFrame) {
    engine::Picture first = TwoHalves(40, 20, {0, 0, 0, 0}, patternRight);
    engine::Picture second = TwoHalves(40, 20, patternLeft, patternLeft);
    const std::pair<const char*, std::string> cases[] = {
        {"GIF", support::GifBytes(first, &second)},
        {"WebP", support::WebpAnimationBytes(first, second)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        auto picture = PictureDecoder::Decode(bytes, {20, 10, true});
        ASSERT_EQ(picture->width, 20);
        EXPECT_EQ(PixelAt(*picture, 2, 5).a, 0);
        EXPECT_TRUE(Near(PixelAt(*picture, 17, 5), patternRight, 30));
    }
}

// Averaging weighs colour by alpha: a transparent neighbour darkens nothing.
TEST(PictureDecoder, ScalingKeepsTheColourOfHalfTransparentEdges) {
    engine::Picture p = TwoHalves(4, 2, {0, 0, 0, 0}, {200, 100, 50, 255});
    auto scaled = PictureDecoder::Decode(support::PngBytes(p), {1, 1, false});
    ASSERT_EQ(scaled->width, 1);
    auto c = PixelAt(*scaled, 0, 0);
    EXPECT_TRUE(Near(c, {200, 100, 50, 128}, 1)) << int(c.r) << " " << int(c.g) << " " << int(c.b) << " " << int(c.a);
}

TEST(PictureDecoder, RefusesWhatIsNoPictureItCanShow) {
    std::string jpeg = support::JpegBytes(TwoHalves(64, 64));
    std::string gif = support::GifBytes(TwoHalves(64, 64));
    std::string webp = support::WebpBytes(TwoHalves(64, 64));
    std::string png = support::PngBytes(TwoHalves(64, 64));
    const std::pair<const char*, std::string> cases[] = {
        {"html", "<html><body>Not here</body></html>"},
        {"empty", ""},
        {"cut PNG", png.substr(0, png.size() / 2)},
        {"cut JPEG", jpeg.substr(0, jpeg.size() / 2)},
        {"JPEG header only", jpeg.substr(0, 200)},
        {"cut GIF", gif.substr(0, gif.size() / 2)},
        {"cut WebP", webp.substr(0, webp.size() / 2)},
        {"JPEG wider than 4096", support::JpegBytes(TwoHalves(4097, 8))},
        {"GIF taller than 4096", support::GifBytes(TwoHalves(2, 4097))},
        {"WebP wider than 4096", support::WebpBytes(TwoHalves(4100, 4), true)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(PictureDecoder::Decode(bytes, {100, 100, true}), PictureDecoder::Refused);
    }
    try {
        PictureDecoder::Decode(support::JpegBytes(TwoHalves(4097, 8)));
    } catch (const PictureDecoder::Refused& e) {
        EXPECT_STREQ(e.what(), "picture of 4097 x 8 is larger than 4096 x 4096");
    }
}

}  // namespace
