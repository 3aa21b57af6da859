// The lobby's bottom bar: each tab in white and black, with English and Burmese captions.
#include <string>

#include "Art.h"
#include "ButtonKit.h"
#include "Gradient.h"
#include "Icons.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

// The id becomes part of the sprite names; the captions and icon are what gets drawn.
struct Tab {
    const char* id;
    const char* english;
    const char* burmese;  // Unicode; drawn in Zawgyi
    IconFn icon;
};

// Paints one variant. The ink colour is shared by icon and caption, so the two match on either
// body: gold on black, deep purple on white.
Canvas TabButton(const Tab& tab, bool black, bool burmese, TextPainter& t) {
    Canvas c(200, 96);
    Rgba body = black ? Hex(0x160a24) : Hex(0xf3ecff);
    Rgba ink = black ? kGold : kPurpleDeep;
    ButtonFace(c, 2, 1, 196, 92, 22, body, black ? kGoldLight : kGold);
    tab.icon(c, 100, 34, 42, Solid(ink));
    TextStyle s = burmese ? Burmese(25, 176, ink) : Label(20, 176, ink);
    // TextPainter::Draw skips its shadow pass at offset zero, which leaves the caption flat.
    s.shadowOffset = 0;
    t.Draw(c, burmese ? tab.burmese : tab.english, 100, 70, s);
    return c;
}

}  // namespace

void MakeTabArt(Studio& s) {
    const Tab tabs[] = {{"home", "Home", "ပင်မ", icons::Home},
                        {"promotions", "Promotions", "ပရိုမိုးရှင်း", icons::Gift},
                        {"wallet", "Wallet", "ပိုက်ဆံအိတ်", icons::Wallet},
                        {"profile", "Profile", "ပရိုဖိုင်", icons::Person}};
    for (const Tab& tab : tabs) {
        // Four sprites come out of each tab, with "_mm" marking the Burmese caption: "home" gives
        // tab_home_white, tab_home_black, tab_home_mm_white and tab_home_mm_black. Renaming an id
        // therefore renames all four.
        std::string base = std::string("tab_") + tab.id;
        s.sink.Sprite(base + "_white", TabButton(tab, false, false, s.text));
        s.sink.Sprite(base + "_black", TabButton(tab, true, false, s.text));
        s.sink.Sprite(base + "_mm_white", TabButton(tab, false, true, s.text));
        s.sink.Sprite(base + "_mm_black", TabButton(tab, true, true, s.text));
    }
}

}  // namespace artgen
