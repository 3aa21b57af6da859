// Pictures made at run time in the window: drawn aspect-fit or aspect-fill inside their
// rectangle, and made into textures a few at a time, so no frame is held by uploads.
#include "RenderFixture.h"

namespace {

const engine::Color navy{0.1f, 0.1f, 0.3f, 1};
const Rgba navyPx{26, 26, 77};
const Rgba redPx{255, 0, 0}, bluePx{0, 0, 255};

// Left half red, right half blue.
std::shared_ptr<engine::Picture> Halves(int w, int h) {
    auto p = std::make_shared<engine::Picture>();
    p->width = w;
    p->height = h;
    p->rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* d = &p->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            d[0] = x < w / 2 ? 255 : 0;
            d[2] = x < w / 2 ? 0 : 255;
            d[3] = 255;
        }
    return p;
}

}  // namespace

TEST_F(RenderTest, SquarePicturesInWideRectanglesAreFittedOrFilledNotStretched) {
    auto* root = Panel("Panel", nullptr, {0, 0, 1280, 720}, navy)->gameObject();
    auto square = Halves(64, 64);
    auto* fit = Panel("Fit", root, {100, 100, 400, 200}, {1, 1, 1, 1});
    fit->picture = square;
    fit->fit = engine::ImageFit::Fit;
    auto* fill = Panel("Fill", root, {700, 300, 400, 200}, {1, 1, 1, 1});
    fill->picture = square;
    fill->fit = engine::ImageFit::Fill;
    Frames(2);
    Shot shot = Capture();
    // Fit: a 200 x 200 square centred, the rectangle's ends left to what is below.
    EXPECT_TRUE(shot.At({120, 200}).Near(navyPx)) << shot.At({120, 200});
    EXPECT_TRUE(shot.At({480, 200}).Near(navyPx)) << shot.At({480, 200});
    EXPECT_TRUE(shot.At({220, 200}).Near(redPx)) << shot.At({220, 200});
    EXPECT_TRUE(shot.At({380, 200}).Near(bluePx)) << shot.At({380, 200});
    // Fill: 400 x 400 centred and cut to the rectangle; nothing of it above or below.
    EXPECT_TRUE(shot.At({720, 310}).Near(redPx)) << shot.At({720, 310});
    EXPECT_TRUE(shot.At({1080, 490}).Near(bluePx)) << shot.At({1080, 490});
    EXPECT_EQ(shot.CountUnlike({700, 250, 400, 45}, navyPx) + shot.CountUnlike({700, 505, 400, 45}, navyPx), 0);
}

TEST_F(RenderTest, ArrivingPicturesBecomeTexturesAFewAFrame) {
    auto* root = Panel("Panel", nullptr, {0, 0, 1280, 720}, navy)->gameObject();
    // Twelve pictures of 4 MB each arrive in one frame; each frame uploads a few of them.
    std::vector<engine::Image*> tiles;
    for (int i = 0; i < 12; ++i) {
        auto* tile = Panel("Tile", root, {20.0f + (i % 6) * 200, 100.0f + (i / 6) * 300, 180, 180}, {1, 1, 1, 1});
        tiles.push_back(tile);
    }
    Frames(1);
    for (auto* tile : tiles) tile->picture = Halves(1024, 1024);
    auto shown = [&] {
        Shot shot = Capture();
        int n = 0;
        for (int i = 0; i < 12; ++i)
            n += shot.At({40.0f + (i % 6) * 200, 190.0f + (i / 6) * 300}).Near(redPx) ? 1 : 0;
        return n;
    };
    Frames(1);
    int first = shown();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 2);
    Frames(12);
    EXPECT_EQ(shown(), 12);
}
