// The reel area on the 1280 x 720 canvas: four rows at the model's pitch of 150 are scaled to
// sit between the slot's top bar (to y 100) and bottom bar (from y 570), side by side.
#include "ReelsFixture.h"

TEST_F(ReelsTest, ReelWindowsFitBetweenTheBarsWithoutOverlapping) {
    ASSERT_EQ(eng->screen().Size().x, 1280);
    ASSERT_EQ(eng->screen().Size().y, 720);
    float lastRight = 0;
    for (int reel = 0; reel < 5; ++reel) {
        SCOPED_TRACE("reel " + std::to_string(reel));
        engine::Rect window = Strip(reel)->parent()->WorldRect();
        EXPECT_GE(window.y, 100.0f);
        EXPECT_LE(window.y + window.h, 570.0f);
        EXPECT_GT(window.x, lastRight);
        EXPECT_LE(window.x + window.w, 1280.0f);
        lastRight = window.x + window.w;
        // Rows keep their proportions: the window is four icons high at the strip's own scale.
        engine::Rect icon = Icon(reel, 1)->WorldRect();
        EXPECT_NEAR(window.h, 4 * icon.h, 0.5f);
        // Centred in the gap between the bars.
        EXPECT_NEAR(window.y + window.h / 2, 335.0f, 1.0f);
    }
    // A cell's highlight covers the icon it stands for at rest (reel 2, row 1).
    engine::Rect cell = reels->symbolEffects[9]->WorldRect();
    engine::Rect icon = Icon(2, 2)->WorldRect();
    EXPECT_NEAR(cell.y + cell.h / 2, icon.y + icon.h / 2, 1.0f);
    EXPECT_NEAR(cell.x + cell.w / 2, icon.x + icon.w / 2, 1.0f);
}
