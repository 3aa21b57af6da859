/*
 * Turns the current value of a slider, toggle, text field or drop-down into fills and labels on a
 * Painter, keeping nothing between calls. The text field and the drop-down box draw their text
 * under a clip of their own rectangle. The open list is drawn apart from its box, in a rectangle
 * such as ListRect gives, which DropdownList divides into equal rows.
 */
#include "platform/sdl/ControlPainter.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {
namespace {

constexpr engine::Color trackColour{0.15f, 0.15f, 0.15f, 1};
constexpr engine::Color fillColour{0.95f, 0.75f, 0.2f, 1};
constexpr engine::Color onColour{0.2f, 0.7f, 0.3f, 1};
constexpr engine::Color offColour{0.45f, 0.45f, 0.45f, 1};
constexpr engine::Color fieldColour{0.96f, 0.96f, 0.96f, 1};
constexpr engine::Color inkColour{0.1f, 0.1f, 0.1f, 1};
constexpr engine::Color placeholderColour{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color highlightColour{0.8f, 0.88f, 1, 1};
constexpr float padding = 8;

// Common base of the control texts. Only colour, size and weight come from the style; alignment,
// overflow and padding are fixed here, because the scrolling and caret sums in Input count on one
// unwrapped, left-aligned line.
LabelSpec FieldLabel(const engine::Text* style, std::string_view text, float scale) {
    LabelSpec drawSpec;
    drawSpec.text = text;
    drawSpec.scale = scale;
    drawSpec.color = style ? style->color : inkColour;
    drawSpec.fontSize = style ? style->fontSize : 28;
    drawSpec.bold = style && style->bold;
    drawSpec.align = engine::TextAlign::Left;
    drawSpec.overflow = engine::TextOverflow::Overflow;
    drawSpec.padding = padding;
    return drawSpec;
}

}  // namespace

void ControlPainter::Slider(Painter& p, const engine::Slider& slider, const Placement& at, bool hasImage) {
    // A slider with a picture is drawn by its pictures: its frame, and a fill image of its
    // own that follows the value inside the frame's rounded ends.
    if (hasImage) return;
    p.Fill(at, trackColour);
    // Laid over the track from its left end: a normalized value of 0.25 colours the left quarter.
    p.Fill(at, fillColour, engine::Clamp01(slider.Normalized()));
}

void ControlPainter::Toggle(Painter& p, const engine::ToggleSwitch& toggle, const Placement& at, bool hasImage) {
    if (!hasImage) p.Fill(at, toggle.isOn() ? onColour : offColour);
    // A switch with a handle picture per state is drawn by its image alone.
    if (!toggle.onSprite.empty() || !toggle.offSprite.empty()) return;
    const engine::Rect& r = at.rect;
    // The handle is a square with a tenth of the height free around it. In an 80 by 40 switch the
    // inset is 4 and the side 32, so it starts 4 from the left when off and 44 when on.
    float inset = r.h * 0.1f;
    float side = r.h - 2 * inset;
    float x = toggle.isOn() ? r.x + r.w - inset - side : r.x + inset;
    p.Fill({{x, r.y + inset, side, side}, at.angle, at.pivot}, {1, 1, 1, 1});
}

void ControlPainter::Input(Painter& p, const engine::InputField& field, const engine::Text* style,
                           const Placement& at, bool hasImage, float scale) {
    if (!hasImage) p.Fill(at, fieldColour);
    bool empty = field.text().empty();
    std::string shown = empty ? field.placeholder : field.DisplayText();
    LabelSpec drawSpec = FieldLabel(style, shown, scale);
    if (empty) drawSpec.color = placeholderColour;
    // Nothing was pushed when this fails, so leaving without PopClip keeps the clip stack
    // balanced.
    if (!p.PushClip(at.rect)) return;
    // Long entries scroll left so that the caret end stays in view.
    Placement shifted = at;
    float width = empty ? 0 : p.Measure(drawSpec);
    float room = at.rect.w - 2 * padding;
    // A 200 wide field has room for 184; an entry of 300 moves 116 to the left, which puts its end
    // 8 before the right edge.
    if (width > room) shifted.rect.x -= width - room;
    float drawn = p.Label(drawSpec, shifted);
    if (field.Focused()) {
        // Label reports the entry's width in canvas units, so the caret stands right behind it.
        // For an empty field that would be the placeholder's width, hence the start instead.
        float caretX = shifted.rect.x + padding + (empty ? 0 : drawn);
        float h = drawSpec.fontSize * scale * 1.2f;
        p.Fill({{caretX, at.rect.y + (at.rect.h - h) / 2, 2, h}}, style ? style->color : inkColour);
    }
    p.PopClip();
}

void ControlPainter::DropdownBox(Painter& p, const engine::Dropdown& dropdown, const engine::Text* style,
                                 const Placement& at, bool hasImage, float scale) {
    if (!hasImage) p.Fill(at, fieldColour);
    int index = dropdown.value();
    std::string_view current;
    // A value outside the options leaves the text empty, and Label draws nothing for it.
    if (index >= 0 && index < static_cast<int>(dropdown.options.size())) current = dropdown.options[index];
    if (!p.PushClip(at.rect)) return;
    p.Label(FieldLabel(style, current, scale), at);
    LabelSpec arrow = FieldLabel(style, dropdown.Expanded() ? "\xE2\x96\xB2" : "\xE2\x96\xBC", scale);
    arrow.align = engine::TextAlign::Right;
    // Two thirds of the text size in whole numbers, 28 giving 18, but at least 8.
    arrow.fontSize = std::max(8, arrow.fontSize * 2 / 3);
    p.Label(arrow, at);
    p.PopClip();
}

engine::Rect ControlPainter::ListRect(const engine::Rect& box, std::size_t options) {
    return {box.x, box.y + box.h, box.w, box.h * static_cast<float>(options)};
}

void ControlPainter::DropdownList(Painter& p, const engine::Dropdown& dropdown, const engine::Text* style,
                                  const engine::Rect& rows, float scale) {
    std::size_t count = dropdown.options.size();
    if (count == 0) return;
    // The zero count has left above, so this cannot divide by zero. The rectangle must be made for
    // the same number of options, or the rows no longer match the box's height.
    float rowH = rows.h / static_cast<float>(count);
    for (std::size_t i = 0; i < count; ++i) {
        Placement row{{rows.x, rows.y + rowH * static_cast<float>(i), rows.w, rowH}};
        // A negative value matches no row, so none is highlighted.
        p.Fill(row, static_cast<int>(i) == dropdown.value() ? highlightColour : fieldColour);
        // The list is light whatever the box looks like: its text is dark, never the box's
        // own (light) colour.
        LabelSpec option = FieldLabel(style, dropdown.options[i], scale);
        option.color = inkColour;
        p.Label(option, row);
    }
}

}  // namespace platform
