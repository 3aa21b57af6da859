#pragma once
// The symbol table of the reels: which picture indices have roles of their own, the icon
// width each index gets, and the clamp of a grid value into the picture table.
#include <cstddef>

class ReelSymbols {
public:
    static constexpr int Torvan = 10;
    static constexpr int Wild = 11;
    static constexpr int Scatter = 12;

    // The width rule: the icon width of a symbol index (its height never changes).
    static float IconWidth(int symbol);
    // A grid value as an index into a picture table of this size (the table is not empty).
    static int Clamp(int value, std::size_t tableSize);
};
