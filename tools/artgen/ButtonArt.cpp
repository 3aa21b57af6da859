// General buttons of the lobby, the wallet and the pop-ups.
#include "Art.h"
#include "ButtonKit.h"
#include "Gradient.h"
#include "Icons.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

// Both states share the canvas and track geometry, so swapping the two sprites moves only the
// knob. Its centre sits at x 90 or 30, mirrored about the middle of the 120 px canvas.
Canvas Switch(bool on) {
    Canvas c(120, 60);
    Shape track = RoundRect(4, 8, 112, 44, 22);
    c.FillSoft(Translate(track, 0, 3), kShadow, 4);
    c.Fill(track, on ? Vertical(8, 52, Hex(0x37d98a), Hex(0x138a50)) : Vertical(8, 52, Hex(0x4b3a63), Hex(0x2a1d3d)));
    c.Stroke(track, 2, WithAlpha(kGold, on ? 1.0f : 0.6f));
    float kx = on ? 90 : 30;
    // Centred 3 px lower than the knob and drawn before it, so that only the part below the knob's
    // edge shows.
    c.FillSoft(Circle(kx, 33, 19), kShadow, 3);
    c.Fill(Circle(kx, 30, 19), Vertical(11, 49, Hex(0xffffff), Hex(0xd8cfe8)));
    c.Stroke(Circle(kx, 30, 19), 1.5f, Hex(0x000000, 0.25f));
    return c;
}

// One chevron serves both directions, as s mirrors it about x = 40: for right the strokes run from
// x 30 to the tip at 50 and back, for left from 50 to 30 and back. Both strokes use the same
// position-based gold, so their colours agree where they meet at the tip.
Canvas Arrow(bool right) {
    Canvas c(80, 120);
    ButtonFace(c, 2, 1, 76, 116, 18, kPurple, kGold);
    float s = right ? 1 : -1;
    c.Fill(Capsule({40 - s * 10, 36}, {40 + s * 10, 58}, 7), Gold(30, 90));
    c.Fill(Capsule({40 + s * 10, 58}, {40 - s * 10, 80}, 7), Gold(30, 90));
    return c;
}

// Draws the bare icon without a button face, so its surroundings stay transparent. It takes a
// plain function pointer with a trailing bool because IconFn has no place for such a flag. The
// flag goes to the shadow pass as well, or the shadow would show the other state.
Canvas FlatIcon(int size, void (*icon)(Canvas&, float, float, float, const Paint&, bool), bool flag) {
    Canvas c(size, size);
    icon(c, size / 2.0f, size / 2.0f + 2, size * 0.9f, Solid(Hex(0x000000, 0.35f)), flag);
    icon(c, size / 2.0f, size / 2.0f, size * 0.9f, Solid(kCream), flag);
    return c;
}

// The sizes and colours are baked into the pictures; a caption added later has to fit the face
// drawn here.
void Blanks(Studio& s) {
    // Captions of these come from the text tables, in either language.
    s.sink.Sprite("btn_gold", PillButton(240, 84, Hex(0xd98e04), kGoldLight, s.text));
    s.sink.Sprite("btn_green", PillButton(240, 84, kGreen, kGold, s.text));
    s.sink.Sprite("btn_purple", PillButton(240, 84, kPurpleLight, kGold, s.text));
    s.sink.Sprite("btn_red", PillButton(240, 84, kRed, kGold, s.text));
    s.sink.Sprite("btn_amount", PillButton(200, 80, kPurple, kGold, s.text));
    s.sink.Sprite("btn_chip_white", PillButton(180, 64, Hex(0xf3ecff), kGold, s.text));
    s.sink.Sprite("btn_chip_black", PillButton(180, 64, Hex(0x160a24), kGoldLight, s.text));
}

}  // namespace

// Sprite throws on a repeated name, so each name used here must be unique among all sprites sent
// to the same sink, including those of other families.
void MakeButtons(Studio& s) {
    Blanks(s);
    s.sink.Sprite("btn_back", PillButton(120, 80, kPurple, kGold, s.text, "", kCream, icons::Back));
    s.sink.Sprite("btn_close", RoundButton(72, kRed, kGold, icons::Close, Solid(kCream)));
    s.sink.Sprite("btn_reconnect", PillButton(300, 84, kGreen, kGold, s.text, "RECONNECT", kCream, icons::Reload));
    s.sink.Sprite("btn_quit", PillButton(240, 84, kRed, kGold, s.text, "QUIT", kCream, icons::Exit));
    s.sink.Sprite("btn_cancel", PillButton(240, 84, kPurpleLight, kGold, s.text, "CANCEL"));
    s.sink.Sprite("btn_ok", PillButton(240, 84, kGreen, kGold, s.text, "OK"));
    s.sink.Sprite("btn_more", PillButton(240, 72, kPurpleLight, kGold, s.text, "MORE", kCream, icons::Plus));
    s.sink.Sprite("btn_copy", RoundButton(64, kPurpleLight, kGold, icons::Copy, Solid(kCream)));
    s.sink.Sprite("btn_menu", RoundButton(80, kPurple, kGold, icons::Menu, Solid(kCream)));
    s.sink.Sprite("btn_search", RoundButton(80, kPurple, kGold, icons::Search, Solid(kCream)));
    s.sink.Sprite("btn_service", RoundButton(80, kPurple, kGold, icons::Headset, Solid(kCream)));
    s.sink.Sprite("btn_arrow_left", Arrow(false));
    s.sink.Sprite("btn_arrow_right", Arrow(true));
    // The flag means open: true leaves the eye plain, false adds the diagonal bar.
    s.sink.Sprite("btn_eye_open", FlatIcon(64, icons::Eye, true));
    s.sink.Sprite("btn_eye_closed", FlatIcon(64, icons::Eye, false));
    s.sink.Sprite("switch_on", Switch(true));
    s.sink.Sprite("switch_off", Switch(false));
    s.sink.Sprite("btn_telegram", PillButton(260, 84, Hex(0x229ed9), Hex(0xdff3ff), s.text, "Telegram", kCream, icons::PaperPlane));
    s.sink.Sprite("btn_viber", PillButton(260, 84, Hex(0x7360f2), Hex(0xe6e1ff), s.text, "Viber", kCream, icons::Phone));
}

}  // namespace artgen
