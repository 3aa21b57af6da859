// The room choice: background, room cards, seat markers, the transition cloud.
#include "Animals.h"
#include "Art.h"
#include "Gradient.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

Canvas RoomCard() {
    Canvas c(380, 480);
    Panel(c, 2, 2, 376, 476, 30, kPurple);
    // A felt table seen from above, seats drawn by the markers on top of it.
    c.FillSoft(Ellipse(190, 250, 150, 110), kShadow, 10);
    // The gold oval is 12 pixels larger each way than the felt painted over it, and that
    // difference is the visible rim. Its gradient runs over the oval's height, 244 - 110 to 244 +
    // 110.
    c.Fill(Ellipse(190, 244, 150, 110), Gold(134, 354));
    c.Fill(Ellipse(190, 244, 138, 98), Radial(190, 220, 160, Hex(0x2fa463), Hex(0x0e4a2a)));
    c.Stroke(Ellipse(190, 244, 110, 72), 2, Hex(0xffffff, 0.25f));
    Canvas bull(380, 480);
    DrawBull(bull, 190, 240);
    // The clip oval is 6 pixels smaller than the felt each way, so the bull never touches the rim.
    bull.Clip(Ellipse(190, 244, 132, 92));
    c.Draw(bull, 0, 0, 0.35f);
    c.Fill(RoundRect(40, 398, 300, 56, 20), Hex(0x000000, 0.3f));
    return c;
}

Canvas Seat(bool taken) {
    Canvas c(56, 56);
    c.FillSoft(Circle(28, 31, 24), kShadow, 3);
    if (taken) {
        c.Fill(Circle(28, 28, 24), Gold(4, 52));
        c.Fill(Circle(28, 21, 8), kPurpleDeep);
        // Shoulders: the oval cut flat at y 45, where the disc is still about 17 pixels wide on
        // each side of the middle against the oval's 15, so they stay inside it.
        c.Fill(Intersect(Ellipse(28, 44, 15, 13), RoundRect(0, 31, 56, 14, 0)), kPurpleDeep);
        return c;
    }
    c.Fill(Circle(28, 28, 24), Hex(0x2a1d3d));
    c.Stroke(Circle(28, 28, 22), 2.5f, WithAlpha(kGold, 0.7f));
    return c;
}

Canvas Cloud() {
    Canvas c(1000, 560);
    Shape cloud = Ellipse(500, 360, 460, 170);
    const float puffs[][3] = {{220, 300, 150}, {420, 230, 190}, {640, 240, 170}, {820, 320, 140}, {330, 380, 150}, {700, 390, 150}};
    for (auto& p : puffs) cloud = Union(cloud, Circle(p[0], p[1], p[2]));
    // The puffs reach from y 230 - 190 = 40 to 390 + 150 = 540, the same range as the gradient
    // below. The cut holds the lower limit if a puff is moved down, and keeps the shadow, shifted
    // by 14, at 554 on a canvas 560 high.
    cloud = Intersect(cloud, RoundRect(0, 0, 1000, 540, 0));
    c.FillSoft(Translate(cloud, 0, 14), Hex(0x3a1670, 0.35f), 16);
    c.Fill(cloud, Vertical(40, 540, Hex(0xffffff), Hex(0xd9cdf2)));
    return c;
}

}  // namespace

void MakeRoomArt(Studio& s) {
    Canvas bg(1280, 720);
    Backdrop(bg, Hex(0x2d1a6e), Hex(0x0a0418), 4);
    s.sink.Sprite("bg_rooms", bg);
    s.sink.Sprite("room_card", RoomCard());
    s.sink.Sprite("room_seat_empty", Seat(false));
    s.sink.Sprite("room_seat_taken", Seat(true));
    s.sink.Sprite("cloud", Cloud());
}

}  // namespace artgen
