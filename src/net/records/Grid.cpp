/*
 * Sizes a zero-filled grid once at construction and offers range-checked reading.
 */
#include "net/records/Grid.h"

#include <stdexcept>
#include <string>

namespace net {

Grid::Grid(int reels, int rows)
    : reels(reels), rows(rows), cells(static_cast<std::size_t>(reels > 0 && rows > 0 ? reels * rows : 0)) {
    // If either size is zero or negative, both become 0, so Grid(5, 0) equals a default Grid.
    if (cells.empty()) this->reels = this->rows = 0;
}

int Grid::At(int reel, int row) const {
    if (reel < 0 || reel >= reels || row < 0 || row >= rows)
        throw std::out_of_range("cell [" + std::to_string(reel) + ", " + std::to_string(row) + "] is outside a " +
                                std::to_string(reels) + " x " + std::to_string(rows) + " grid");
    return (*this)(reel, row);
}

}  // namespace net
