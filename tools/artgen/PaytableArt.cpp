// The two paytable pages: symbol groups with their rates, and the free-game rules.
#include <cstdio>
#include <string>

#include "Art.h"
#include "rules/PaytableLayout.h"
#include "rules/SlotRates.h"
#include "Gradient.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

// Symbol numbers are the indices DrawSymbol takes. GroupCard treats any negative second as a group
// of one.
struct Group {
    int first, second;  // symbol pictures; -1 for a group of one
    rules::SymbolGroup rates;
};

// Highest group first, as a player reads the page.
const Group kGroups[] = {{10, -1, rules::SymbolGroup::Torvan},      {8, 9, rules::SymbolGroup::ElephantAndLion},
                         {6, 7, rules::SymbolGroup::DeerAndZebra}, {4, 5, rules::SymbolGroup::AAndK},
                         {2, 3, rules::SymbolGroup::QAndJ},        {0, 1, rules::SymbolGroup::TenAndNine}};

// Here x is the middle but y is the top edge, unlike SymbolAt in LobbyArt.cpp, which centres both
// ways.
void Thumb(Canvas& c, TextPainter& t, int index, float x, float y, float h) {
    Canvas symbol = DrawSymbol(index, t);
    float w = symbol.Width() * h / symbol.Height();
    c.DrawScaled(symbol, x - w / 2, y, w, h);
}

// The figures themselves are live labels of the slot screen (coins at the bet chosen), laid
// over the free space these pages leave: the paytable's layout in PaytableLayout.h.
void GroupCard(Canvas& c, TextPainter& t, const Group& g, float x, float y) {
    using namespace paytablelayout;
    Panel(c, x, y, cardWidth, cardHeight, 22, kPurple);
    if (g.second < 0) Thumb(c, t, g.first, x + cardWidth / 2, y + 12, 96);
    else {
        Thumb(c, t, g.first, x + 95, y + 14, 90);
        Thumb(c, t, g.second, x + 245, y + 14, 90);
    }
    for (int i = 0; i < 3; ++i)
        t.Draw(c, std::to_string(3 + i) + "x", x + countX, y + rowY + i * rowPitch, Label(22, 60, kGoldLight));
}

Canvas SymbolsPage(TextPainter& t) {
    using namespace paytablelayout;
    Canvas c(pageWidth, pageHeight);
    Panel(c, 0, 0, pageWidth, pageHeight, 30, kPurpleDeep);
    t.Draw(c, "PAYTABLE", pageWidth / 2, 30, Title(36, 400, 30));
    for (int i = 0; i < 6; ++i) GroupCard(c, t, kGroups[i], CardX(i), CardY(i));
    return c;
}

Canvas FreeGamesPage(TextPainter& t) {
    using namespace paytablelayout;
    Canvas c(pageWidth, pageHeight);
    Panel(c, 0, 0, pageWidth, pageHeight, 30, kPurpleDeep);
    t.Draw(c, "FREE GAMES", pageWidth / 2, 40, Title(40, 400, 40));
    for (int i = 0; i < 3; ++i) {
        const rules::ScatterAward& award = rules::kScatterAwards[static_cast<std::size_t>(i)];
        float x = ScatterCardX(i);
        Panel(c, x, 90, 310, 250, 22, kPurple);
        Thumb(c, t, 12, x + 155, 100, 96);
        t.Draw(c, std::to_string(award.scatters) + " x SCATTER", x + 155, 218, Label(26, 280, kGoldLight));
        t.Draw(c, std::to_string(award.freeGames) + " FREE GAMES", x + 155, 258, Title(30, 280, 258));
    }
    Panel(c, 60, 370, 980, 200, 22, kPurple);
    Thumb(c, t, 11, 220, 400, 140);
    t.Draw(c, "WILD joins every win on its reel", 700, 430, Label(28, 600, kCream));
    t.Draw(c, "In free games a WILD may carry x2 or x3", 700, 490, Label(28, 600, kGoldLight));
    return c;
}

}  // namespace

void MakePaytable(Studio& s) {
    s.sink.Sprite("paytable_symbols", SymbolsPage(s.text));
    s.sink.Sprite("paytable_free_games", FreeGamesPage(s.text));
}

}  // namespace artgen
