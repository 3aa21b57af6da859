#pragma once
// Shared button shapes: a face in a canvas of the button's size, with room for a shadow.
#include <functional>
#include <string>

#include "Canvas.h"
#include "TextPainter.h"

namespace artgen {

using IconFn = std::function<void(Canvas&, float cx, float cy, float size, const Paint&)>;

// A pill (rounded) button with an optional caption and icon.
Canvas PillButton(int w, int h, Rgba body, Rgba rim, TextPainter& text, const std::string& caption = "",
                  Rgba captionColour = {1, 0.97f, 0.88f, 1}, const IconFn& icon = nullptr);
// A round button with an icon.
Canvas RoundButton(int size, Rgba body, Rgba rim, const IconFn& icon, const Paint& iconPaint);

}  // namespace artgen
