// The thirteen reel symbols: six card values, four animals, then the Torvan bull, the wild
// and the scatter, each as wide as the reels give its index.
#include <cmath>
#include <cstdio>

#include "Animals.h"
#include "Art.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

// The colour stays a plain hex number here and becomes an Rgba when the symbol is drawn.
struct CardValue {
    const char* glyph;
    uint32_t colour;
};

// In the paytable's groups: 9 and 10, J and Q, K and A.
const CardValue kCards[] = {{"9", 0x2ecc71}, {"10", 0x3fa9f5}, {"J", 0xff9f1c},
                            {"Q", 0xe056fd}, {"K", 0xff4757}, {"A", 0xffd32a}};

// Draws the glyph twice at the same spot. The first pass supplies the wide dark outline and the
// shadow, the second lays the coloured face with a thin light outline over it, so their order
// can't be swapped.
void CardSymbol(Canvas& c, TextPainter& t, const CardValue& card) {
    float w = c.Width(), h = c.Height();
    Rgba colour = Hex(card.colour);
    // The fade is round with the radius of the oval's half width, so it reaches zero alpha at the
    // left and right ends of the oval.
    c.Fill(Ellipse(w / 2, h / 2, w * 0.46f, h * 0.42f), Radial(w / 2, h / 2, w * 0.46f, WithAlpha(colour, 0.32f), WithAlpha(colour, 0)));
    TextStyle under;
    under.size = 112;
    under.maxWidth = w - 22;
    under.fill = Gold(h * 0.2f, h * 0.8f);
    under.outline = Hex(0x3a1800);
    under.outlineWidth = 9;
    under.shadow = Hex(0x000000, 0.55f);
    under.shadowOffset = 7;
    t.Draw(c, card.glyph, w / 2, h / 2, under);
    // Copying the first style keeps size and maximum width equal, which the two passes need to
    // line up.
    TextStyle face = under;
    face.fill = Vertical(h * 0.18f, h * 0.82f, {{0, Lighten(colour, 0.65f)}, {0.42f, colour}, {1, Darken(colour, 0.5f)}});
    face.outline = kGoldLight;
    face.outlineWidth = 3;
    face.shadowOffset = 0;
    t.Draw(c, card.glyph, w / 2, h / 2, face);
    // The factor -1 or 1 mirrors one star to each side of the centre.
    for (float s : {-1.0f, 1.0f}) c.Fill(Star(w / 2 + s * (w * 0.38f), h * 0.2f, 7, 2.5f, 4), kGoldLight);
}

// Animals sit in an oval gold medallion with a name ribbon, so the four read apart at a glance.
void AnimalSymbol(Canvas& c, TextPainter& t, int animal) {
    // Backgrounds, names and the switch below share one order, 0 to 3; an animal added or moved
    // must change in all three.
    const Rgba backs[] = {Hex(0x2e7d32), Hex(0x00838f), Hex(0x5e35b1), Hex(0xc62828)};
    const char* names[] = {"DEER", "ZEBRA", "ELEPHANT", "LION"};
    float w = c.Width(), cx = w / 2, cy = 64;
    c.FillSoft(Ellipse(cx, cy + 6, 94, 62), kShadow, 6);
    c.Fill(Ellipse(cx, cy, 94, 62), Gold(cy - 62, cy + 62));
    c.Fill(Ellipse(cx, cy, 87, 55), Radial(cx, cy - 20, 100, Lighten(backs[animal], 0.25f), Darken(backs[animal], 0.55f)));
    // The small offsets seat each drawing in the medallion; the last animal is handled by the
    // default branch.
    switch (animal) {
        case 0: DrawDeer(c, cx, cy + 6); break;
        case 1: DrawZebra(c, cx, cy + 4); break;
        case 2: DrawElephant(c, cx, cy + 2); break;
        default: DrawLion(c, cx, cy + 2); break;
    }
    float ry = 122;
    c.FillSoft(RoundRect(cx - 78, ry - 12, 156, 30, 8), kShadow, 3);
    // A ribbon tail with a notch cut 8 px into its outer end. It reaches 4 px beneath the ribbon,
    // which is painted afterwards and hides the join; the next line mirrors it.
    c.Fill(Polygon({{cx - 92, ry - 8}, {cx - 72, ry - 8}, {cx - 72, ry + 14}, {cx - 92, ry + 14}, {cx - 84, ry + 3}}), Darken(kRed, 0.35f));
    c.Fill(Polygon({{cx + 92, ry - 8}, {cx + 72, ry - 8}, {cx + 72, ry + 14}, {cx + 92, ry + 14}, {cx + 84, ry + 3}}), Darken(kRed, 0.35f));
    c.Fill(RoundRect(cx - 76, ry - 13, 152, 28, 6), Face(ry - 13, ry + 15, kRed));
    c.Stroke(RoundRect(cx - 76, ry - 13, 152, 28, 6), 2, kGold);
    // The ribbon runs from ry - 13 to ry + 15, so its middle is ry + 1.
    t.Draw(c, names[animal], cx, ry + 1, Label(19, 136, kGoldLight));
}

// Must stay equal to the last rectangle filled in Plaque: it is the clip that keeps rays off the
// gold rim.
Shape PlaqueInside(const Canvas& c) { return RoundRect(12, 11, c.Width() - 24, c.Height() - 24, 17); }

// Lays shadow, gold and body in turn. The body is 6 px smaller than the gold on each side, which
// leaves the rim showing.
void Plaque(Canvas& c, Rgba body) {
    float w = c.Width(), h = c.Height();
    c.FillSoft(RoundRect(8, 10, w - 16, h - 14, 22), kShadow, 6);
    c.Fill(RoundRect(6, 5, w - 12, h - 12, 22), Gold(5, h - 7));
    c.Fill(RoundRect(12, 11, w - 24, h - 24, 17), Radial(w / 2, h * 0.3f, w * 0.6f, Lighten(body, 0.3f), Darken(body, 0.6f)));
}

void TorvanSymbol(Canvas& c, TextPainter& t) {
    float w = c.Width();
    Plaque(c, Hex(0xa0121e));
    // Rays go on before the bull and the name plate, so they shine from behind both.
    RaysIn(c, PlaqueInside(c), w / 2, 58, 150, 18, Hex(0xffd36b, 0.28f));
    DrawBull(c, w / 2, 56);
    c.Fill(RoundRect(w / 2 - 80, 110, 160, 28, 8), Face(110, 138, kPurple));
    // The plate spans 110..138, and its middle, 124, serves both as the text line and as the
    // centre of the title gradient.
    c.Stroke(RoundRect(w / 2 - 80, 110, 160, 28, 8), 2, kGold);
    t.Draw(c, "TORVAN", w / 2, 124, Title(22, 148, 124));
}

void WildSymbol(Canvas& c, TextPainter& t) {
    float w = c.Width(), h = c.Height();
    Plaque(c, Hex(0x1b8a4c));
    RaysIn(c, PlaqueInside(c), w / 2, h / 2, 170, 16, Hex(0xfff3b0, 0.22f));
    TextStyle s = Title(78, w - 50, h / 2 - 2);
    s.outlineWidth = 6;
    t.Draw(c, "WILD", w / 2, h / 2 - 2, s);
    // Each row holds x, y and outer radius. Positions on the right and at the bottom are measured
    // from w and h, so they follow the canvas size.
    const float stars[][3] = {{34, 30, 11}, {w - 36, 34, 9}, {40, h - 34, 8}, {w - 40, h - 32, 12}};
    for (auto& st : stars) {
        // A slightly larger dark star beneath the light one acts as its outline.
        c.Fill(Star(st[0], st[1], st[2] + 2, st[2] * 0.45f + 1, 4), Hex(0x3a1800));
        c.Fill(Star(st[0], st[1], st[2], st[2] * 0.4f, 4), kGoldLight);
    }
}

void ScatterSymbol(Canvas& c, TextPainter& t) {
    float w = c.Width(), cx = w / 2, cy = 62;
    c.Fill(Circle(cx, cy, 74), Radial(cx, cy, 74, Hex(0xff4fd8, 0.75f), Hex(0x8a00ff, 0)));
    Rays(c, cx, cy, 80, 12, Hex(0xfff0b3, 0.35f));
    c.FillSoft(Circle(cx + 2, cy + 6, 48), kShadow, 6);
    c.Fill(Circle(cx, cy, 48), Gold(cy - 48, cy + 48));
    c.Fill(Circle(cx, cy, 40), Vertical(cy - 40, cy + 40, kGold, kGoldDark));
    c.Stroke(Circle(cx, cy, 40), 2, kGoldDeep);
    // The dark star is larger and sits 2 px lower than the light one painted over it, so the light
    // star looks raised from the coin.
    c.Fill(Star(cx, cy + 1, 30, 13, 5), kGoldDeep);
    c.Fill(Star(cx, cy - 1, 28, 12, 5), Vertical(cy - 28, cy + 28, kGoldLight, kGold));
    c.Fill(Ellipse(cx - 14, cy - 22, 14, 6), Hex(0xffffff, 0.45f));
    float ry = 126;
    c.Fill(RoundRect(cx - 86, ry - 15, 172, 30, 10), Face(ry - 15, ry + 15, Hex(0xc2188b)));
    c.Stroke(RoundRect(cx - 86, ry - 15, 172, 30, 10), 2, kGold);
    t.Draw(c, "SCATTER", cx, ry, Title(22, 160, ry));
}

}  // namespace

// Widths by symbol index. Index 2, the J, is narrower than the other cards; the four animals and
// the scatter take the default of 250.
int SymbolWidth(int index) {
    switch (index) {
        case 2: return 125;
        case 0: case 1: case 3: case 4: case 5: return 150;
        case 10: return 315;
        case 11: return 300;
        default: return 250;
    }
}

// Maps an index to its painter: 0 to 5 pick a card from kCards, 6 to 9 become animals 0 to 3, then
// come bull and wild, and anything above 11 draws the scatter. The index must not be negative,
// since it would read before the start of kCards.
Canvas DrawSymbol(int index, TextPainter& text) {
    Canvas c(SymbolWidth(index), kSymbolHeight);
    if (index < 6) CardSymbol(c, text, kCards[index]);
    else if (index < 10) AnimalSymbol(c, text, index - 6);
    else if (index == 10) TorvanSymbol(c, text);
    else if (index == 11) WildSymbol(c, text);
    else ScatterSymbol(c, text);
    return c;
}

void MakeSymbols(Studio& s) {
    for (int i = 0; i < kSymbolCount; ++i) {
        char name[16];
        // Two digits with a leading zero, symbol_00 and so on: nine characters plus the
        // terminator, well within 16.
        std::snprintf(name, sizeof name, "symbol_%02d", i);
        s.sink.Sprite(name, DrawSymbol(i, s.text));
    }
}

}  // namespace artgen
