// The two paytable pages: symbol groups with their rates, and the free-game rules.
#include <cstdio>
#include <string>

#include "Art.h"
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

// %g drops trailing zeros, so 5 prints as "5" and 0.5 as "0.5", where std::to_string would give
// six decimals. It keeps six significant digits.
std::string RateText(double rate) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", rate);
    return buf;
}

// Here x is the middle but y is the top edge, unlike SymbolAt in LobbyArt.cpp, which centres both
// ways.
void Thumb(Canvas& c, TextPainter& t, int index, float x, float y, float h) {
    Canvas symbol = DrawSymbol(index, t);
    float w = symbol.Width() * h / symbol.Height();
    c.DrawScaled(symbol, x - w / 2, y, w, h);
}

void GroupCard(Canvas& c, TextPainter& t, const Group& g, float x, float y) {
    Panel(c, x, y, 340, 240, 22, kPurple);
    if (g.second < 0) Thumb(c, t, g.first, x + 170, y + 18, 104);
    else {
        Thumb(c, t, g.first, x + 95, y + 22, 96);
        Thumb(c, t, g.second, x + 245, y + 22, 96);
    }
    // Rows for three, four and five of a kind at 148, 176 and 204 below the card's top. The label
    // and the rate lookup both use 3 + i and must stay in step.
    for (int i = 0; i < 3; ++i) {
        float ry = y + 148 + i * 28;
        t.Draw(c, std::to_string(3 + i) + "x", x + 110, ry, Label(22, 60, kGoldLight));
        t.Draw(c, RateText(rules::GroupRate(g.rates, 3 + i)), x + 210, ry, Label(22, 120, kCream));
    }
}

Canvas SymbolsPage(TextPainter& t) {
    Canvas c(1100, 600);
    Panel(c, 0, 0, 1100, 600, 30, kPurpleDeep);
    t.Draw(c, "PAYTABLE", 550, 40, Title(40, 400, 40));
    // Fills three columns and two rows in the order of kGroups; the loop count must match that
    // table. Card 4 lands at x = 25 + 355 = 380 and y = 78 + 255 = 333, and cards stand 15 pixels
    // apart.
    for (int i = 0; i < 6; ++i) GroupCard(c, t, kGroups[i], 25 + (i % 3) * 355, 78 + (i / 3) * 255);
    return c;
}

Canvas FreeGamesPage(TextPainter& t) {
    Canvas c(1100, 600);
    Panel(c, 0, 0, 1100, 600, 30, kPurpleDeep);
    t.Draw(c, "FREE GAMES", 550, 40, Title(40, 400, 40));
    for (int i = 0; i < 3; ++i) {
        // The numbers come from the rules table, so the cards follow it when it changes. The table
        // must have at least three entries, as the loop reads indices 0 to 2.
        const rules::ScatterAward& award = rules::kScatterAwards[static_cast<std::size_t>(i)];
        float x = 60 + i * 335;
        Panel(c, x, 90, 310, 250, 22, kPurple);
        Thumb(c, t, 12, x + 155, 110, 110);
        t.Draw(c, std::to_string(award.scatters) + " x SCATTER", x + 155, 250, Label(26, 280, kGoldLight));
        t.Draw(c, std::to_string(award.freeGames) + " FREE GAMES", x + 155, 296, Title(30, 280, 296));
    }
    Panel(c, 60, 370, 980, 200, 22, kPurple);
    Thumb(c, t, 11, 220, 400, 140);
    t.Draw(c, "WILD joins every win on its reel", 700, 430, Label(28, 600, kCream));
    // The multipliers are typed into this text and not read from the rules, so a rule change has
    // to be repeated here by hand.
    t.Draw(c, "In free games a WILD may carry x2 or x3", 700, 490, Label(28, 600, kGoldLight));
    return c;
}

}  // namespace

void MakePaytable(Studio& s) {
    s.sink.Sprite("paytable_symbols", SymbolsPage(s.text));
    s.sink.Sprite("paytable_free_games", FreeGamesPage(s.text));
}

}  // namespace artgen
