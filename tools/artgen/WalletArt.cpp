// The two payment services' marks (our own simple drawings) and the profile icons.
#include <cstdio>
#include <string>

#include "Animals.h"
#include "Art.h"
#include "Gradient.h"
#include "Icons.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

Canvas KPay(TextPainter& t) {
    Canvas c(200, 200);
    c.FillSoft(RoundRect(10, 16, 180, 180, 40), kShadow, 6);
    c.Fill(RoundRect(8, 6, 184, 184, 42), Vertical(6, 190, Hex(0x1e6fe0), Hex(0x0a3a8c)));
    c.Fill(Circle(100, 78, 46), Hex(0xffffff));
    // One upright and two slanting strokes, meeting near its middle, make a K on the white disc.
    c.Fill(Capsule({86, 54}, {86, 102}, 7), Hex(0x0a4fb8));
    c.Fill(Capsule({90, 80}, {114, 54}, 7), Hex(0x0a4fb8));
    c.Fill(Capsule({92, 76}, {116, 102}, 7), Hex(0x0a4fb8));
    t.Draw(c, "KPay", 100, 156, Label(38, 160, kCream));
    return c;
}

Canvas Wave(TextPainter& t) {
    Canvas c(200, 200);
    c.FillSoft(RoundRect(10, 16, 180, 180, 40), kShadow, 6);
    c.Fill(RoundRect(8, 6, 184, 184, 42), Vertical(6, 190, Hex(0xffe14d), Hex(0xf2b705)));
    for (int i = 0; i < 3; ++i) {
        // Rows lie at y 58, 80 and 102, each with arcs at x 52, 100 and 148. Opacity falls from 1
        // to 0.75 to 0.5 down the rows.
        float y = 58 + i * 22;
        for (int k = 0; k < 3; ++k) c.Fill(Arc(52 + k * 48, y, 24, 8, 3.34f, 6.08f), Hex(0x1d3fa6, 1 - i * 0.25f));
    }
    TextStyle s = Label(40, 160, Hex(0x1d3fa6));
    s.shadowOffset = 0;
    t.Draw(c, "Wave", 100, 156, s);
    return c;
}

// Light pictures: the chooser tints them (blue for the chosen one), so they must not be dark.
Canvas ProfileIcon(int index) {
    // Backdrop colours, one per icon. The index is used unchecked, so it must stay within 0 to 5.
    const uint32_t backs[] = {0xf3e5f5, 0xe3f2fd, 0xe8f5e9, 0xfff3e0, 0xfce4ec, 0xfffde7};
    Canvas c(128, 128);
    Shape disc = Circle(64, 64, 60);
    // The gold disc is 3 pixels larger in radius than the one painted over it, which leaves a thin
    // gold rim.
    c.Fill(Circle(64, 64, 63), Gold(0, 128));
    c.Fill(disc, Radial(64, 44, 90, Hex(0xffffff), Hex(backs[index])));
    // The face gets a canvas of its own so that the clip below trims only the face and leaves the
    // rim and backdrop whole.
    Canvas face(128, 128);
    switch (index) {
        case 0: icons::Person(face, 64, 70, 110, Solid(Hex(0x7e57c2))); break;
        case 1: DrawDeer(face, 64, 74); break;
        case 2: DrawZebra(face, 64, 72); break;
        case 3: DrawLion(face, 64, 66); break;
        case 4: DrawElephant(face, 64, 62); break;
        default: face.Fill(Star(64, 66, 40, 17, 5), Gold(26, 106)); break;
    }
    // Clipping at radius 57 keeps a 3-pixel band of backdrop between the drawing and the rim, even
    // for a face that would reach further.
    face.Clip(Offset(disc, -3));
    c.Draw(face, 0, 0);
    return c;
}

// A ring between radius 62 and 70 with a transparent middle. Its shadow is centred 2 pixels lower
// and is cut out as well, so nothing fills the opening.
Canvas ProfileFrame() {
    Canvas c(144, 144);
    c.FillSoft(Subtract(Circle(72, 74, 70), Circle(72, 74, 58)), kShadow, 4);
    c.Fill(Subtract(Circle(72, 72, 70), Circle(72, 72, 62)), Gold(2, 142));
    return c;
}

}  // namespace

// Must match the colours in ProfileIcon: a larger count would read past that array, and its switch
// would draw further stars.
constexpr int kProfileIcons = 6;

void MakeWalletArt(Studio& s) {
    s.sink.Sprite("logo_kpay", KPay(s.text));
    s.sink.Sprite("logo_wave", Wave(s.text));
    for (int i = 0; i < kProfileIcons; ++i) s.sink.Sprite("profile_icon_" + std::to_string(i), ProfileIcon(i));
    s.sink.Sprite("profile_frame", ProfileFrame());
}

}  // namespace artgen
