// A scroll view in the window: its content is clipped to the view at every offset, and
// pictures made at run time are drawn in place of sprites.
#include "RenderFixture.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewGrid.h"

namespace {

const engine::Color navy{0.1f, 0.1f, 0.3f, 1};
// The same navy in bytes: 0.1 * 255 = 25.5 rounds to 26, and 0.3 * 255 = 76.5 to 77.
const Rgba navyPx{26, 26, 77};

std::shared_ptr<engine::Picture> Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto p = std::make_shared<engine::Picture>();
    p->width = w;
    p->height = h;
    // Four bytes a pixel, so 64 by 64 takes 16384. The cast makes the whole product a size_t
    // instead of an int.
    p->rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < p->rgba.size(); i += 4) {
        p->rgba[i] = r;
        p->rgba[i + 1] = g;
        p->rgba[i + 2] = b;
        p->rgba[i + 3] = 255;
    }
    return p;
}

}  // namespace

TEST_F(RenderTest, ScrollViewShowsItsContentOnlyInsideTheViewAtEveryOffset) {
    auto* root = Panel("Panel", nullptr, {0, 0, 1280, 720}, navy)->gameObject();
    auto* viewport = Place("View", root, {300, 200, 400, 300});
    auto* content = viewport->AddChild("Content");
    auto* grid = content->AddComponent<engine::ScrollViewGrid>();
    grid->cellSize = {100, 100};
    grid->spacing = {0, 0};
    grid->padding = {0, 0};
    // Four columns of 100 fill the 400-wide view, so 240 tiles make 60 rows, 6000 high. The view
    // is 300 high, which makes the offset 5700 tried below the very end of the list.
    grid->constraintCount = 4;
    auto* view = viewport->AddComponent<engine::ScrollView>();
    view->content = content;
    // 240 tiles in rows alternating red and green pictures.
    auto red = Solid(64, 64, 255, 0, 0), green = Solid(32, 32, 0, 255, 0);
    for (int i = 0; i < 240; ++i) {
        auto* tile = content->AddChild("Tile");
        tile->AddComponent<engine::Image>()->picture = (i / 4) % 2 ? green : red;
    }
    grid->Arrange();
    Frames(2);
    for (float offset : {0.0f, 250.0f, 5700.0f}) {
        view->SetOffset({0, offset});
        Frames(2);
        Shot shot = Capture();
        for (float y = 210; y < 500; y += 45) {
            // Distance from the content's top over the row height: at offset 250, y 210 gives 260
            // / 100, row 2, red; y 255 gives row 3, green.
            int row = static_cast<int>((y - 200 + offset) / 100);
            Rgba want = row % 2 ? Rgba{0, 255, 0} : Rgba{255, 0, 0};
            EXPECT_TRUE(shot.At({450, y}).Near(want)) << "offset " << offset << " y " << y << ": " << shot.At({450, y});
        }
        // The strips stop 5 units short of the view's edges at 200 and 500, so pixels on the edge
        // itself do not count.
        EXPECT_EQ(shot.CountUnlike({300, 0, 400, 195}, navyPx) + shot.CountUnlike({300, 505, 400, 215}, navyPx), 0)
            << "offset " << offset << ": nothing of the list outside its view";
    }
}
