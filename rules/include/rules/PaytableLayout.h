#pragma once
// Where the paytable pages leave room for their live figures: the page art draws the cards
// and the slot screen lays its labels over them by the same measures (page pixels, origin at
// the page's top left).
namespace paytablelayout {

inline constexpr float pageWidth = 1100, pageHeight = 600;
// Symbol cards: three a row, two rows, under the title and above the rule line.
inline constexpr float cardWidth = 340, cardHeight = 228;
inline constexpr float countX = 90;      // "3x", "4x", "5x"
inline constexpr float payX = 220;       // the coins beside them
inline constexpr float rowY = 124;       // the first of the three rows, from the card's top
inline constexpr float rowPitch = 26;
inline constexpr float stepY = rowY + 3 * rowPitch;  // "+N" for each further symbol
inline constexpr float ruleY = 575;      // the rule for further symbols, under the cards

constexpr float CardX(int i) { return 25 + static_cast<float>(i % 3) * 355; }
constexpr float CardY(int i) { return 62 + static_cast<float>(i / 3) * 244; }

// Scatter cards of the free-game page; the coins they pay under their free games.
constexpr float ScatterCardX(int i) { return 60 + static_cast<float>(i) * 335; }
inline constexpr float scatterPayY = 304;

}  // namespace paytablelayout
