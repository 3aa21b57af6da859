/*
 * Places the shown children on a grid in child order and resizes its own object to fit them.
 * Update only compares the number of shown children with the number last arranged, so a new cell
 * size or a reordering needs a direct Arrange() call.
 */
#include "engine/ScrollViewGrid.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

void ScrollViewGrid::Update() {
    std::size_t shown = 0;
    for (auto& k : gameObject()->children()) shown += k->activeSelf() && !k->IsDestroyed() ? 1 : 0;
    if (shown != arrangedCount) Arrange();
}

void ScrollViewGrid::Arrange() {
    GameObject* owner = gameObject();
    const int fixed = std::max(1, constraintCount);
    std::size_t index = 0;
    for (auto& k : owner->children()) {
        if (!k->activeSelf() || k->IsDestroyed()) continue;
        // With 4 fixed columns, index 6 gives major 1 and minor 2, that is row 1, column 2.
        int major = static_cast<int>(index / fixed), minor = static_cast<int>(index % fixed);
        int col = fillRowsFirst ? minor : major, row = fillRowsFirst ? major : minor;
        auto& r = k->rect;
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0.5f, 0.5f};
        r.size = cellSize;
        r.position = {padding.x + col * (cellSize.x + spacing.x) + cellSize.x / 2,
                      padding.y + row * (cellSize.y + spacing.y) + cellSize.y / 2};
        ++index;
    }
    // Rounds up, so 9 tiles in fours take 3 lines.
    int lines = index == 0 ? 0 : static_cast<int>((index + fixed - 1) / fixed);
    int cols = fillRowsFirst ? std::min<int>(fixed, static_cast<int>(index)) : lines;
    int rows = fillRowsFirst ? lines : std::min<int>(fixed, static_cast<int>(index));
    // Gaps lie only between cells: 4 columns of 200 with gap and padding 16 need 32 + 800 + 48 =
    // 880.
    auto extent = [](int n, float cell, float gap, float pad) { return n == 0 ? 2 * pad : 2 * pad + n * cell + (n - 1) * gap; };
    owner->rect.size = {extent(cols, cellSize.x, spacing.x, padding.x), extent(rows, cellSize.y, spacing.y, padding.y)};
    arrangedCount = index;
}

}  // namespace engine
