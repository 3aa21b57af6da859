#pragma once
// The symbol table of the reels, from the game's data: which picture indices have roles of
// their own, the icon width each index gets, and the clamp of a grid value into the picture
// table.
#include <cstddef>

#include "rules/GameData.h"

class ReelSymbols {
public:
    // The width rule: the icon width of a symbol index (its height never changes); indices
    // beyond the table take the last symbol's width.
    static float IconWidth(int symbol, const rules::GameData& game = rules::TorvanGame());
    // The index of the game's symbol with this role, or -1.
    static int IndexOf(rules::SymbolRole role, const rules::GameData& game) { return game.IndexOf(role); }
    // A grid value as an index into a picture table of this size (the table is not empty).
    static int Clamp(int value, std::size_t tableSize);
};
