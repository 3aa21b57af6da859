/*
 * Stateless symbol lookups for filling the strips: a raw grid value is clamped to a picture index,
 * which then selects the icon width.
 */
#include "app/reels/ReelSymbols.h"

float ReelSymbols::IconWidth(int symbol) {
    switch (symbol) {
        case 0:
        case 1:
        case 3:
        case 4:
        case 5: return 150;
        case 2: return 125;
        case Torvan: return 315;
        case Wild: return 300;
        default: return 250;  // 6 to 9, the scatter and anything above the table
    }
}

// With 13 pictures, 14 becomes 12 and -2 becomes 0.
int ReelSymbols::Clamp(int value, std::size_t tableSize) {
    int last = static_cast<int>(tableSize) - 1;
    if (value > last) value = last;
    return value < 0 ? 0 : value;
}
