/*
 * Brings out-of-range symbol values to the nearest table index, for widths and pictures alike.
 */
#include "app/reels/ReelSymbols.h"

float ReelSymbols::IconWidth(int symbol, const rules::GameData& game) {
    // An empty table has no last symbol to fall back on, so the pitch serves.
    if (game.symbols.empty()) return game.pitch;
    // Torvan: 250 for anything above its table, the scatter's width.
    const int index = symbol < 0 ? 0 : symbol >= game.SymbolCount() ? game.SymbolCount() - 1 : symbol;
    return game.symbols[static_cast<std::size_t>(index)].iconWidth;
}

int ReelSymbols::Clamp(int value, std::size_t tableSize) {
    int last = static_cast<int>(tableSize) - 1;
    if (value > last) value = last;
    return value < 0 ? 0 : value;
}
