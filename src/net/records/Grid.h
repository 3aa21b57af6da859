#pragma once
// The symbols of one spin as the reels show them, indexed [reel, row]: reel 0 is the
// leftmost, row 0 the top. A cell holds the server's symbol id minus one.
#include <vector>

namespace net {

class Grid {
public:
    Grid() = default;
    Grid(int reels, int rows);

    int Reels() const { return reels; }
    int Rows() const { return rows; }
    bool Empty() const { return cells.empty(); }

    // Unchecked access for the reel loops; At() throws std::out_of_range outside the grid.
    int& operator()(int reel, int row) { return cells[static_cast<std::size_t>(reel * rows + row)]; }
    int operator()(int reel, int row) const { return cells[static_cast<std::size_t>(reel * rows + row)]; }
    int At(int reel, int row) const;

    bool operator==(const Grid&) const = default;

private:
    int reels = 0;
    int rows = 0;
    std::vector<int> cells;
};

}  // namespace net
