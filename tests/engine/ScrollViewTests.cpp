/*
 * Drives a vertical tile list through queued pointer events and stepped frames, then reads back
 * how far it has scrolled. The fixture builds a root, a viewport and its content for each test; a
 * test adds tiles to make the content taller than the viewport, and a simulated finger then drags
 * over it. Tiles count their clicks in one shared counter, which lets a test tell a scroll from a
 * tap. Tiles have to be in place before a drag, since the scroll range follows from the content's
 * height.
 */
#include <memory>

#include "support/EngineTest.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewGrid.h"
#include "engine/Ui.h"

using namespace engine;
using support::EngineTest;

namespace {

// A 400 x 300 view at (100, 100) over a list of 3-column rows of 120 x 100 tiles.
class ScrollViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = eng->CreateObject("Root");
        root->rect.Fill();
        GameObject* viewport = eng->CreateObject("View", root);
        // Both anchors and the pivot share one corner, so position and size read as plain
        // coordinates: the view covers x 100 to 500 and y 100 to 400, and a press has to start
        // inside that to reach the list.
        viewport->rect.anchorMin = viewport->rect.anchorMax = {0, 0};
        viewport->rect.pivot = {0, 0};
        viewport->rect.position = {100, 100};
        viewport->rect.size = {400, 300};
        content = eng->CreateObject("Content", viewport);
        grid = content->AddComponent<ScrollViewGrid>();
        grid->cellSize = {120, 100};
        grid->spacing = {10, 10};
        grid->padding = {5, 5};
        grid->constraintCount = 3;
        view = viewport->AddComponent<ScrollView>();
        view->content = content;
        Frames(1);
    }
    void AddTiles(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* tile = eng->CreateObject("Tile" + std::to_string(i), content);
            auto* button = tile->AddComponent<Button>();
            button->Keep(button->onClick.AddListener([this] { ++clicks; }));
        }
        // Lays the tiles out at once, because a test may read sizes and positions right after this
        // without stepping a frame.
        grid->Arrange();
    }
    // A finger pressed at `from`, moved by `by` in `steps` frames and lifted.
    void Drag(Vec2 from, Vec2 by, int steps = 10) {
        eng->input().QueuePointerDown(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Each point is measured from the start, not from the last point, so rounding does not
            // add up: 10 steps of a -150 drag move the finger 15 a frame and end exactly on from +
            // by.
            eng->input().QueuePointerMove(from + by * (static_cast<float>(i) / steps));
            Frames(1);
        }
        eng->input().QueuePointerUp(from + by);
        Frames(1);
    }
    GameObject* content = nullptr;
    ScrollViewGrid* grid = nullptr;
    ScrollView* view = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, GridLaysOutRowsAndSizesTheContent) {
    AddTiles(7);
    // 3 rows of 100 with 2 gaps of 10 and padding 5 above and below.
    EXPECT_EQ(content->rect.size.y, 5 + 3 * 100 + 2 * 10 + 5);
    EXPECT_EQ(content->rect.size.x, 5 + 3 * 120 + 2 * 10 + 5);
    // Index 3 opens the second row: one row of 100 plus a gap of 10 puts it 110 below the first.
    Rect fourth = content->Child(3)->WorldRect();
    EXPECT_FLOAT_EQ(fourth.x, 105);
    EXPECT_FLOAT_EQ(fourth.y, 100 + 5 + 110);
    EXPECT_FLOAT_EQ(view->MaxOffset().y, content->rect.size.y - 300);
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAlongItsAxisWithoutTappingTheTile) {
    AddTiles(30);
    view->decelerationRate = 0;  // no fling: the offset is the finger's travel
    Drag({200, 350}, {-40, -150});
    Frames(2);
    EXPECT_FLOAT_EQ(view->Offset().x, 0);  // vertical list: sideways travel ignored
    EXPECT_FLOAT_EQ(view->Offset().y, 150);
    EXPECT_EQ(clicks, 0);
    // A press that does not travel is a tap on the tile under it.
    eng->input().QueuePointerDown({170, 160});
    // With the list scrolled by 150, the second row spans y 65 to 165 and the first column x 105
    // to 225, so this point is on a tile and not in a gap.
    eng->input().QueuePointerUp({170, 160});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, DragStopsAtBothEnds) {
    AddTiles(30);
    view->decelerationRate = 0;
    Drag({200, 200}, {0, 250});
    EXPECT_FLOAT_EQ(view->Offset().y, 0);
    // 30 tiles give 10 rows, 1100 of content and a range of 800. Steps of 250 take the finger
    // above the view on the second move, so the drag has to go on outside it to reach the end.
    Drag({200, 390}, {0, -5000}, 20);
    EXPECT_FLOAT_EQ(view->Offset().y, view->MaxOffset().y);
}

TEST_F(ScrollViewTest, FlingCarriesOnSlowsDownAndRests) {
    AddTiles(90);
    Drag({200, 390}, {0, -100}, 6);
    float atRelease = view->Offset().y;
    ASSERT_TRUE(view->Moving());
    Frames(1);
    float firstStep = view->Offset().y - atRelease;
    EXPECT_GT(firstStep, 0);
    Frames(30);
    float later = view->Offset().y;
    Frames(1);
    EXPECT_LT(view->Offset().y - later, firstStep);  // decelerating
    // The bound of 600 frames turns a fling that never rests into a failed check below instead of
    // a hang.
    for (int i = 0; i < 600 && view->Moving(); ++i) Frames(1);
    EXPECT_FALSE(view->Moving());
    EXPECT_GT(view->Offset().y, atRelease + 100);
    EXPECT_LE(view->Offset().y, view->MaxOffset().y);
}

TEST_F(ScrollViewTest, PressOnACoveringPanelDoesNotScroll) {
    AddTiles(30);
    GameObject* cover = eng->CreateObject("Cover");
    cover->rect.Fill();
    // The cover must take raycasts: that is what makes the press land on it and not on the list
    // beneath.
    cover->AddComponent<Image>()->raycastTarget = true;
    Drag({200, 350}, {0, -150});
    EXPECT_FLOAT_EQ(view->Offset().y, 0);
}

}  // namespace
