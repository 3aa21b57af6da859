#pragma once
// Lays the shown children of a scroll view's content out in a grid, row by row (a fixed
// number of columns) for a vertical list or column by column (a fixed number of rows) for a
// horizontal one, and sizes the content to hold them. Runs when the shown children change,
// or at once through Arrange() when a builder has just added tiles.
#include <cstddef>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class ScrollViewGrid : public ComponentOf<ScrollViewGrid> {
public:
    Vec2 cellSize{200, 200};
    Vec2 spacing{16, 16};
    Vec2 padding{16, 16};  // left/right and top/bottom
    int constraintCount = 4;
    bool fillRowsFirst = true;  // true: fixed columns, grows down; false: fixed rows, grows right

    void Update() override;
    void Arrange();

private:
    std::size_t arrangedCount = static_cast<std::size_t>(-1);
};

}  // namespace engine
