/*
 * Builds pill and round buttons on a fresh canvas of the requested size and returns it, keeping no
 * state between calls. Layers are composited back to front: face, dark icon copy, icon, then
 * caption, so reordering them would hide or tint the wrong parts.
 */
#include "ButtonKit.h"

#include "Gradient.h"
#include "Style.h"

namespace artgen {

using namespace style;

Canvas PillButton(int w, int h, Rgba body, Rgba rim, TextPainter& text, const std::string& caption, Rgba captionColour,
                  const IconFn& icon) {
    Canvas c(w, h);
    ButtonFace(c, 2, 1, w - 4, h - 4, h * 0.3f, body, rim);
    float cy = (h - 5) / 2.0f + 1;
    // These values hold for a caption alone; with an icon, the text is centred in what remains to
    // its right. For 240 x 84 the icon is 42 px at x 63.2, leaving 90.2 to 214.8, so the text
    // centres on 152.5 with 124.6 px of room.
    float textX = w / 2.0f, room = w - h * 0.6f;
    if (icon) {
        float size = h * 0.5f;
        float ix = caption.empty() ? w / 2.0f : h * 0.55f + size / 2 - 4;
        icon(c, ix, cy + 2, size, Solid(Hex(0x000000, 0.35f)));
        icon(c, ix, cy, size, Solid(captionColour));
        float left = ix + size / 2 + 6, right = w - h * 0.3f;
        textX = (left + right) / 2;
        room = right - left;
    }
    if (!caption.empty()) {
        TextStyle s = Label(int(h * 0.42f), room, captionColour);
        s.outline = Darken(body, 0.6f);
        s.outlineWidth = 2;
        text.Draw(c, caption, textX, cy, s);
    }
    return c;
}

Canvas RoundButton(int size, Rgba body, Rgba rim, const IconFn& icon, const Paint& iconPaint) {
    Canvas c(size, size);
    // The disc sits 2 px above the middle to leave room for the shadow below.
    float r = size / 2.0f, cx = r, cy = r - 2;
    c.FillSoft(Circle(cx, cy + 4, r - 4), kShadow, 5);
    c.Fill(Circle(cx, cy, r - 3), Vertical(cy - r, cy + r, Lighten(rim, 0.35f), Darken(rim, 0.35f)));
    // The rim scales with the button but keeps at least 3 px: size 72 gives 4.32, size 40 gives 3.
    float inner = r - 3 - std::max(3.0f, size * 0.06f);
    c.Fill(Circle(cx, cy, inner), Radial(cx, cy - inner * 0.4f, inner * 1.5f, Lighten(body, 0.35f), Darken(body, 0.45f)));
    // Cutting the gloss ellipse with the inner disc keeps the highlight off the rim.
    c.Fill(Intersect(Circle(cx, cy, inner), Ellipse(cx, cy - inner * 0.45f, inner * 0.8f, inner * 0.5f)),
           Vertical(cy - inner, cy, Hex(0xffffff, 0.35f), Hex(0xffffff, 0.03f)));
    if (icon) {
        icon(c, cx, cy + size * 0.02f, inner * 1.15f, Solid(Hex(0x000000, 0.3f)));
        icon(c, cx, cy, inner * 1.15f, iconPaint);
    }
    return c;
}

}  // namespace artgen
