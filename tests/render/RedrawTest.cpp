// A frame that changes nothing visible is neither drawn nor presented; a small change is
// redrawn inside its rectangle only, and that must give the very picture a full frame gives.
#include <SDL.h>

#include "RenderFixture.h"

namespace {

const engine::Rect screen{0, 0, 1280, 720};

int Differing(const Shot& a, const Shot& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!a.Window(x, y).Near(b.Window(x, y), 0)) ++n;
    return n;
}

class RedrawTest : public RenderTest {
protected:
    // The window's content was lost (as after an expose): the next frame is drawn whole.
    void Expose() {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = SDL_WINDOWEVENT_EXPOSED;
        SDL_PushEvent(&ev);
    }
};

}  // namespace

TEST_F(RedrawTest, FrameThatChangesNothingIsNotDrawn) {
    auto* root = Panel("Panel", nullptr, screen, {0.1f, 0.1f, 0.3f, 1})->gameObject();
    auto* count = Label("Count", root, {500, 300, 280, 60}, "100");
    Frames(3);
    // Other windows on the same display may expose this one now and then: that redraws it.
    auto idleFrames = [&](int n) {
        int skipped = 0;
        for (int i = 0; i < n; ++i) {
            Frames(1);
            if (front->LastRedraw() == platform::Damage::Kind::None) ++skipped;
        }
        return skipped;
    };
    EXPECT_GE(idleFrames(30), 27) << "idle frames were drawn";
    // Setting the same value again changes nothing that shows.
    count->text = "100";
    EXPECT_GE(idleFrames(10), 8);
    count->text = "101";
    int drawn = front->FramesDrawn();
    Frames(1);
    EXPECT_EQ(front->FramesDrawn(), drawn + 1);
    count->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(front->FramesDrawn(), drawn + 2) << "hiding is a change";
}

TEST_F(RedrawTest, SmallChangesRedrawnInTheirRegionLookLikeAFullFrame) {
    WriteSprite("stripes", 40, 40, [](int x, int) { return x % 8 < 4 ? 0xFFFFCC00u : 0xFF3366FFu; });
    auto* root = Panel("Panel", nullptr, screen, {0.1f, 0.1f, 0.3f, 1})->gameObject();
    auto* back = Panel("Back", root, {400, 200, 480, 320}, {1, 1, 1, 1});
    back->sprite = "stripes";
    auto* window = Place("Window", root, {500, 260, 280, 200});
    window->clipChildren = true;
    auto* square = Panel("Square", window, {480, 300, 60, 60}, {1, 0, 0, 1});
    auto* count = Label("Count", root, {520, 560, 240, 50}, "1000", {0, 1, 0, 1});
    auto* dot = Panel("Dot", root, {100, 100, 20, 20}, {1, 1, 1, 1});
    Frames(2);
    int regions = 0;
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        // A marquee-like move partly out of its clip, a count-up, a pulse of colour and scale.
        square->gameObject()->rect.position.x += 29;
        count->text = std::to_string(1000 + 137 * step);
        dot->color = {1, 0.15f * step, 0.5f, 1};
        dot->gameObject()->rect.SetUniformScale(1 + 0.1f * step);
        Frames(1);
        // Other windows on the same display may expose this one: then the frame was whole.
        if (front->LastRedraw() != platform::Damage::Kind::Region) continue;
        ++regions;
        Shot region = Capture();
        Expose();
        Frames(1);
        ASSERT_EQ(front->LastRedraw(), platform::Damage::Kind::Full);
        EXPECT_EQ(Differing(region, Capture()), 0);
    }
    EXPECT_GT(regions, 0) << "no change was redrawn as a region";
}
