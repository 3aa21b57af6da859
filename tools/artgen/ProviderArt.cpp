// Buttons of the outside game providers: each name drawn as text on its own colour.
#include <string>
#include <vector>

#include "Art.h"
#include "Gradient.h"
#include "Icons.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

// The id names the sprite and also selects the fishing picture, so renaming it changes both.
// ProviderButton needs one or two lines: it draws no third, and reads two whenever the count is
// not one.
struct Provider {
    const char* id;
    std::vector<const char*> lines;
    uint32_t colour;
};

// Designed on a size of 100 and scaled by k, facing left with the tail on the right. At size 70
// and cx 196 it reaches from about 172 to 232.
void Fish(Canvas& c, float cx, float cy, float size) {
    float k = size / 100;
    Shape body = Ellipse(cx, cy, 34 * k, 20 * k);
    Shape tail = Polygon({{cx + 26 * k, cy}, {cx + 52 * k, cy - 20 * k}, {cx + 52 * k, cy + 20 * k}});
    c.Fill(Union(body, tail), Vertical(cy - 20 * k, cy + 20 * k, Hex(0xffd54f), Hex(0xff8f00)));
    c.Fill(Circle(cx - 18 * k, cy - 4 * k, 4 * k), Hex(0x1a0d05));
}

Canvas ProviderButton(const Provider& p, TextPainter& t) {
    Canvas c(260, 130);
    Rgba body = Hex(p.colour);
    Panel(c, 2, 2, 256, 126, 22, body);
    Shape inside = RoundRect(8, 8, 244, 110, 18);
    RaysIn(c, inside, 200, 30, 260, 14, Hex(0xffffff, 0.08f));
    // Wrapped in std::string to compare the characters; comparing two const char* would compare
    // addresses.
    if (std::string(p.id) == "fishing") {
        Fish(c, 196, 88, 70);
        for (Point b : {Point{226, 52}, Point{214, 36}, Point{232, 28}}) c.Stroke(Circle(b.x, b.y, 5), 2, Hex(0xffffff, 0.6f));
    }
    // The fishing text moves left to make way for the fish. Both settings keep the same left limit
    // for centred text: 105 - 85 = 20 and 130 - 110 = 20.
    float x = std::string(p.id) == "fishing" ? 105 : 130;
    float room = std::string(p.id) == "fishing" ? 170 : 220;
    if (p.lines.size() == 1) {
        TextStyle s = Title(44, room, 60);
        // The outline is derived from the button's own colour, so a new provider needs just one
        // colour.
        s.outline = Darken(body, 0.7f);
        t.Draw(c, p.lines[0], x, 60, s);
    } else {
        TextStyle a = Title(38, room, 44), b = Label(28, room, kCream);
        a.outline = Darken(body, 0.7f);
        b.outline = Darken(body, 0.7f);
        b.outlineWidth = 2;
        t.Draw(c, p.lines[0], x, 44, a);
        t.Draw(c, p.lines[1], x, 84, b);
    }
    return c;
}

}  // namespace

void MakeProviderArt(Studio& s) {
    const Provider providers[] = {{"live22", {"LIVE22"}, 0xc62828},
                                  {"pgsoft", {"PG", "SOFT"}, 0x00897b},
                                  {"jdb", {"JDB"}, 0xef6c00},
                                  {"jili", {"JILI"}, 0xb8860b},
                                  {"pragmatic", {"PRAGMATIC", "PLAY"}, 0x283593},
                                  {"fishing", {"FISHING"}, 0x0277bd}};
    for (const Provider& p : providers) s.sink.Sprite(std::string("btn_provider_") + p.id, ProviderButton(p, s.text));
}

}  // namespace artgen
