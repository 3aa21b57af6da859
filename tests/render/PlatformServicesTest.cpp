/*
 * Checks what the SDL platform provides besides drawing: screen shape and sleep, clipboard, link
 * filtering, text measuring, frame pacing and the text cache. The fixture's tests reach these
 * services through the engine or the front end. The link test needs no window, and the cache test
 * opens a context of its own and skips when it can't.
 */
#include "RenderFixture.h"

#include <thread>

#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/TextCache.h"

TEST_F(RenderTest, OrientationRulesSetCanvasAndWindowShape) {
    auto& screen = eng->screen();
    EXPECT_EQ(screen.Size(), (engine::Vec2{1280, 720}));
    screen.SetOrientationRule(engine::OrientationRule::PortraitOnly);
    // The canvas turns as soon as the rule is set; the window's shape is looked at only after a
    // frame.
    EXPECT_EQ(screen.Size(), (engine::Vec2{720, 1280}));
    Frames(1);
    Shot tall = Capture();
    EXPECT_GT(tall.Height(), tall.Width()) << "the window turns to portrait";
    // Free rotation follows the window as it is.
    screen.SetOrientationRule(engine::OrientationRule::FreeRotation);
    EXPECT_EQ(screen.Size(), (engine::Vec2{720, 1280}));
    // No frame runs between these two rules, so the landscape shape must already count when free
    // rotation takes over.
    screen.SetOrientationRule(engine::OrientationRule::LandscapeOnly);
    screen.SetOrientationRule(engine::OrientationRule::FreeRotation);
    EXPECT_EQ(screen.Size(), (engine::Vec2{1280, 720}));
    Frames(1);
    Shot wide = Capture();
    EXPECT_GT(wide.Width(), wide.Height());
}

TEST_F(RenderTest, PortraitCanvasIsLetterboxedAndInputMapsBack) {
    eng->screen().SetOrientationRule(engine::OrientationRule::PortraitOnly);
    // Red fills the whole canvas, so points 2 or 3 units inside opposite corners must be red. A
    // wrong scale or offset in the mapping would miss the panel there.
    Panel("Full", nullptr, {0, 0, 720, 1280}, {1, 0, 0, 1});
    Frames(1);
    Shot shot = Capture();
    EXPECT_TRUE(shot.At({360, 640}).Near({255, 0, 0}));
    EXPECT_TRUE(shot.At({2, 2}).Near({255, 0, 0}));
    EXPECT_TRUE(shot.At({717, 1277}).Near({255, 0, 0}));
    engine::Vec2 corner = front->WindowPoint({720, 1280});
    // Half a pixel is left for rounding at the far corner.
    EXPECT_LE(corner.x, shot.Width() + 0.5f);
    EXPECT_LE(corner.y, shot.Height() + 0.5f);
}

TEST_F(RenderTest, ScreenSleepFollowsTheSetting) {
    eng->screen().SetScreenSleep(false);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    EXPECT_FALSE(eng->screen().ScreenSleep());
    eng->screen().SetScreenSleep(true);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(RenderTest, ClipboardKeepsText) {
    const std::string text = "\xe1\x80\x99\xe1\x80\xba 09-123456";
    eng->clipboard().SetText(text);
    EXPECT_EQ(eng->clipboard().GetText(), text);
}

// Schemes other than web ones pass too, while file is refused in either letter case. The other
// refused inputs have no scheme, start it with a digit, contain a line break or end at the colon.
TEST(Links, OnlyAbsoluteAddressesReachTheSystem) {
    struct Case {
        const char* url;
        bool ok;
    };
    for (auto [url, ok] : {Case{"https://example.com/update", true}, Case{"viber://chat?number=%2B959", true},
                           Case{"tg://resolve?domain=casino", true}, Case{"http://t.me/casino", true},
                           Case{"file:///etc/passwd", false}, Case{"FILE:///etc/passwd", false},
                           Case{"--help", false}, Case{"/usr/bin/xterm", false}, Case{"", false},
                           Case{"https://a.example/\nb", false}, Case{"1http://x", false}, Case{"https:", false}})
        EXPECT_EQ(platform::SdlLinkOpener::Acceptable(url), ok) << url;
}

TEST_F(RenderTest, TextMeasureUsesEachScriptsFont) {
    auto& measure = eng->textMeasure();
    float one = measure.Width("Balance", 28);
    EXPECT_GT(one, 60);
    // Doubling the size should double the width; the slack of 4 allows for glyph widths that don't
    // scale exactly.
    EXPECT_NEAR(measure.Width("Balance", 56), 2 * one, 4);
    EXPECT_GT(measure.Width("Balance 3000", 28), one);
    EXPECT_GT(measure.Width("\xe1\x80\x99\xe1\x80\xba\xe1\x80\x94\xe1\x80\xb9\xe1\x80\x99\xe1\x80\xac", 28), 20);
    // A pictograph is about one line high and as wide.
    float emoji = measure.Width("\xf0\x9f\x8e\xb0", 28);
    EXPECT_GT(emoji, 20);
    EXPECT_LT(emoji, 50);
    EXPECT_EQ(measure.Width("", 28), 0);
}

TEST_F(RenderTest, FramesArePacedToTheTargetRateAndClamped) {
    eng->screen().SetTargetFrameRate(20);
    // The result is dropped, since the time it covers began before this loop.
    front->WaitNextFrame(*eng);
    for (int i = 0; i < 3; ++i) {
        double dt = front->WaitNextFrame(*eng);
        // A rate of 20 means 50 ms a frame, less 5 ms of timer slack. The upper bound is the clamp
        // itself.
        EXPECT_GE(dt, 0.045);
        EXPECT_LE(dt, 0.1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_DOUBLE_EQ(front->WaitNextFrame(*eng), 0.1) << "a stall is handed on as at most 0.1 s";
}

TEST(TextCache, ReusesTexturesAndDropsUnusedOnes) {
    std::string error;
    auto ctx = platform::SdlContext::Open(&error);
    if (!ctx) GTEST_SKIP() << "no window: " << error;
    auto& cache = ctx->texts();
    platform::TextStyle style;
    const platform::TextTexture* first = cache.Get("Balance", style);
    ASSERT_NE(first, nullptr);
    // The same text and style must give back the same entry, and empty text has none.
    EXPECT_EQ(cache.Get("Balance", style), first);
    EXPECT_EQ(cache.Get("", style), nullptr);
    // A counting label: a new text every frame.
    for (int i = 0; i < 300; ++i) {
        // Asked for in every frame, so it stays in use, while each number is wanted in a single
        // frame.
        cache.Get("Balance", style);
        cache.Get(std::to_string(i), style);
        cache.EndFrame();
    }
    // The loop asks for 301 different texts, so entries must have been dropped along the way.
    EXPECT_LT(cache.Size(), 100u);
    // Reads through the pointer taken before the loop, so an entry in steady use has to stay where
    // it is for all 300 frames.
    EXPECT_EQ(cache.Get("Balance", style)->texture, first->texture) << "a label drawn every frame stays";
}
