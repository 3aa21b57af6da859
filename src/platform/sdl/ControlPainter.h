#pragma once
// Default looks of the controls that carry state of their own. An object's own Image (drawn
// first) replaces a control's background; a Text on the object gives its font and colour.
#include "engine/Ui.h"
#include "platform/sdl/Painter.h"

namespace platform {

class ControlPainter {
public:
    static void Slider(Painter& p, const engine::Slider& slider, const Placement& at, bool hasImage);
    static void Toggle(Painter& p, const engine::ToggleSwitch& toggle, const Placement& at, bool hasImage);
    static void Input(Painter& p, const engine::InputField& field, const engine::Text* style, const Placement& at,
                      bool hasImage, float scale);
    static void DropdownBox(Painter& p, const engine::Dropdown& dropdown, const engine::Text* style,
                            const Placement& at, bool hasImage, float scale);
    // The open option list, one row per option below the box.
    static void DropdownList(Painter& p, const engine::Dropdown& dropdown, const engine::Text* style,
                             const engine::Rect& rows, float scale);
    // Rows of the open list of a drop-down at this rectangle.
    static engine::Rect ListRect(const engine::Rect& box, std::size_t options);
};

}  // namespace platform
