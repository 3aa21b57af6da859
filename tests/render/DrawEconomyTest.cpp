// What the renderer leaves out or draws from kept copies must not change the picture.
#include "RenderFixture.h"

namespace {

const engine::Color navy{0.1f, 0.1f, 0.3f, 1};
const Rgba navyPx{26, 26, 77};
const engine::Rect screen{0, 0, 1280, 720};

// Window pixels of a canvas rectangle that differ between two shots by more than tolerance.
int Differing(const Shot& a, const Shot& b, engine::Rect canvas, int tolerance = 2) {
    int n = 0;
    for (float y = canvas.y; y < canvas.y + canvas.h; y += 1)
        for (float x = canvas.x; x < canvas.x + canvas.w; x += 1)
            if (!a.At({x, y}).Near(b.At({x, y}), tolerance)) ++n;
    return n;
}

}  // namespace

TEST_F(RenderTest, StripInAClipShowsExactlyItsIconsInsideTheWindow) {
    // Fifteen icons of 100, alternating red and green, through a window of three.
    WriteSprite("red", 50, 50, [](int, int) { return 0xFFFF0000u; });
    WriteSprite("green", 50, 50, [](int, int) { return 0xFF00FF00u; });
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    auto* window = Place("Window", root, {300, 200, 100, 300});
    window->clipChildren = true;
    auto* strip = Place("Strip", window, {300, -800, 100, 1500});
    for (int i = 0; i < 15; ++i)
        Panel("Icon", strip, {300, -800 + 100.0f * i, 100, 100}, {1, 1, 1, 1})->sprite = i % 2 ? "green" : "red";
    const float start = strip->rect.position.y;
    for (float shift : {0.0f, 250.0f, 650.0f}) {
        strip->rect.position.y = start + shift;
        Frames(3);
        Shot shot = Capture();
        for (float y = 210; y < 500; y += 40) {
            // Icon i covers canvas y from -800 + 100 i + shift.
            int i = static_cast<int>(std::floor((y + 800 - shift) / 100));
            Rgba want = i % 2 ? Rgba{0, 255, 0} : Rgba{255, 0, 0};
            EXPECT_TRUE(shot.At({350, y}).Near(want)) << "shift " << shift << " y " << y << ": " << shot.At({350, y});
        }
        EXPECT_EQ(shot.CountUnlike({300, 0, 100, 195}, navyPx) + shot.CountUnlike({300, 505, 100, 215}, navyPx), 0)
            << "shift " << shift << ": nothing of the strip outside its window";
    }
}

TEST_F(RenderTest, TurnedObjectsAreDrawnWhereTheyReachIntoTheClip) {
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    auto* window = Place("Window", root, {500, 100, 200, 200});
    window->clipChildren = true;
    // Upright, this bar lies wholly left of the window; half turned about its right end it
    // reaches across it.
    auto* bar = Place("Bar", window, {270, 190, 220, 20});
    bar->rect.pivot = {1, 0.5f};
    bar->rect.position = {490 - 500, 200 - 100};
    bar->rect.rotation = 180;
    bar->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
    // A label whose text would spill past its rect, over the window.
    auto* label = Label("Wide", window, {340, 240, 140, 50}, "WWWWWWWWWW", {0, 1, 0, 1});
    label->overflow = engine::TextOverflow::Overflow;
    label->fontSize = 40;
    Frames(2);
    Shot shot = Capture();
    EXPECT_TRUE(shot.At({600, 200}).Near({255, 0, 0})) << shot.At({600, 200});
    EXPECT_GT(shot.CountUnlike({500, 240, 100, 50}, navyPx), 100) << "overflowing label text inside the window";
    EXPECT_EQ(shot.CountUnlike({0, 0, 495, 720}, navyPx), 0) << "and nothing outside it";
}

TEST_F(RenderTest, ScaledSpritesLookTheSameEveryFrameAndFollowTheirColour) {
    // Opaque and translucent art, each drawn larger than its file.
    WriteSprite("opaque", 64, 32, [](int x, int) { return x < 32 ? 0xFFFF0000u : 0xFF00FF00u; });
    WriteSprite("glass", 64, 32, [](int x, int) { return x < 32 ? 0x80FFFFFFu : 0xFF0000FFu; });
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    auto* opaque = Panel("Opaque", root, {100, 100, 256, 128}, {1, 1, 1, 1});
    opaque->sprite = "opaque";
    auto* glass = Panel("Glass", root, {500, 100, 256, 128}, {1, 1, 1, 1});
    glass->sprite = "glass";
    const engine::Rect both{90, 90, 680, 150};
    Frames(1);
    Shot first = Capture();
    Frames(3);
    Shot later = Capture();
    EXPECT_EQ(Differing(first, later, both), 0);
    EXPECT_TRUE(later.At({560, 164}).Near({140, 140, 166})) << "half white over navy: " << later.At({560, 164});

    opaque->color = {1, 1, 1, 0.5f};
    glass->color = {0, 1, 0, 1};
    Frames(3);
    Shot changed = Capture();
    EXPECT_TRUE(changed.At({160, 164}).Near({141, 13, 38})) << "opaque art at half alpha blends: " << changed.At({160, 164});
    EXPECT_TRUE(changed.At({700, 164}).Near({0, 0, 0})) << "blue tinted green is black: " << changed.At({700, 164});
    EXPECT_TRUE(changed.At({560, 164}).Near({13, 140, 38})) << changed.At({560, 164});

    // Back to the first look: the same pixels as the first frame.
    opaque->color = glass->color = {1, 1, 1, 1};
    Frames(3);
    EXPECT_EQ(Differing(first, Capture(), both), 0);
}
