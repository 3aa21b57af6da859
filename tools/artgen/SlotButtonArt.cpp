// Buttons of the slot screen: spin and stop, bet steps, bet groups, auto-spin choices.
#include <string>

#include "Art.h"
#include "ButtonKit.h"
#include "Icons.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

// Draws each group twice under names that differ only in the ending, so both pictures must keep
// the same size to be interchangeable.
void BetGroups(Studio& s) {
    for (const char* group : {"1C", "5C", "10C", "20C", "50C"}) {
        std::string id = group;
        // Only the sprite name is lowered: "10C" gives btn_bet_10c_white, while the face still
        // reads 10C. The labels are plain ASCII, which keeps the argument of std::tolower in its
        // valid range.
        for (char& ch : id) ch = char(std::tolower(ch));
        // White is the resting look; black marks the chosen group.
        s.sink.Sprite("btn_bet_" + id + "_white", PillButton(124, 68, Hex(0xf3ecff), kGold, s.text, group, kPurpleDeep));
        s.sink.Sprite("btn_bet_" + id + "_black", PillButton(124, 68, Hex(0x160a24), kGoldLight, s.text, group, kGold));
    }
}

void AutoChoices(Studio& s) {
    for (const char* n : {"10", "50", "100", "500"})
        s.sink.Sprite(std::string("btn_auto_") + n, PillButton(170, 72, kPurpleLight, kGold, s.text, n));
    // The icon comes after the text colour in the argument list, so kCream has to be spelled out
    // to reach it.
    s.sink.Sprite("btn_auto_infinite", PillButton(170, 72, kPurpleLight, kGold, s.text, "", kCream, icons::Infinity));
    s.sink.Sprite("btn_auto_fast", PillButton(170, 72, Hex(0xc2188b), kGold, s.text, "FAST", kCream, icons::Bolt));
}

}  // namespace

void MakeSlotButtons(Studio& s) {
    s.sink.Sprite("btn_spin", RoundButton(200, Hex(0x1e9e57), kGold, icons::Spin, Solid(kCream)));
    s.sink.Sprite("btn_spin_disabled", RoundButton(200, Hex(0x55506a), Hex(0x9a927a), icons::Spin, Solid(Hex(0xc8c2d8))));
    s.sink.Sprite("btn_stop", RoundButton(200, kRed, kGold, icons::Stop, Solid(kCream)));
    s.sink.Sprite("btn_plus", RoundButton(84, kPurpleLight, kGold, icons::Plus, Gold(10, 74)));
    s.sink.Sprite("btn_minus", RoundButton(84, kPurpleLight, kGold, icons::Minus, Gold(10, 74)));
    s.sink.Sprite("btn_max_bet", PillButton(180, 84, Hex(0xd98e04), kGoldLight, s.text));
    s.sink.Sprite("btn_auto", PillButton(190, 84, kPurpleLight, kGold, s.text, "AUTO", kCream, icons::Reload));
    s.sink.Sprite("btn_paytable", RoundButton(84, kPurple, kGold, icons::Info, Solid(kCream)));
    s.sink.Sprite("btn_history", RoundButton(84, kPurple, kGold, icons::Menu, Solid(kCream)));
    s.sink.Sprite("btn_sound_on", RoundButton(84, kPurple, kGold,
                                              [](Canvas& c, float x, float y, float z, const Paint& p) { icons::Speaker(c, x, y, z, p, true); },
                                              Solid(kCream)));
    s.sink.Sprite("btn_sound_off", RoundButton(84, kPurple, Hex(0x9a927a),
                                               [](Canvas& c, float x, float y, float z, const Paint& p) { icons::Speaker(c, x, y, z, p, false); },
                                               Solid(Hex(0xc8c2d8))));
    s.sink.Sprite("btn_music_on", RoundButton(84, kPurple, kGold,
                                              [](Canvas& c, float x, float y, float z, const Paint& p) { icons::MusicNote(c, x, y, z, p, true); },
                                              Solid(kCream)));
    s.sink.Sprite("btn_music_off", RoundButton(84, kPurple, Hex(0x9a927a),
                                               [](Canvas& c, float x, float y, float z, const Paint& p) { icons::MusicNote(c, x, y, z, p, false); },
                                               Solid(Hex(0xc8c2d8))));
    s.sink.Sprite("btn_page_next", RoundButton(84, kPurpleLight, kGold, icons::Play, Solid(kCream)));
    BetGroups(s);
    AutoChoices(s);
}

}  // namespace artgen
