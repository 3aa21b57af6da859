#pragma once
// Drawing primitives in canvas coordinates: rectangles, sprites and labels, with rotation about
// the pivot, colour modulation, horizontal fill and a stack of intersecting clip rectangles.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ui.h"
#include "platform/sdl/CanvasTransform.h"

namespace platform {

class SdlContext;

struct Placement {
    engine::Rect rect;            // canvas
    float angle = 0;              // degrees, clockwise
    engine::Vec2 pivot{0.5f, 0.5f};
};

struct LabelSpec {
    std::string text;
    int fontSize = 28;  // canvas units
    float scale = 1;    // the object's own and its ancestors' scale
    engine::Color color{1, 1, 1, 1};
    engine::TextAlign align = engine::TextAlign::Center;
    engine::TextOverflow overflow = engine::TextOverflow::Wrap;
    bool bold = false;
    float padding = 0;  // canvas units left and right
};

class Painter {
public:
    Painter(SdlContext& context, CanvasTransform transform);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    const CanvasTransform& transform() const { return t; }
    void Fill(const Placement& at, engine::Color color, float fillAmount = 1);
    void Sprite(SDL_Texture* texture, const Placement& at, engine::Color color, float fillAmount = 1);
    // Draws a label inside at.rect; returns the drawn text's width in canvas units.
    float Label(const LabelSpec& spec, const Placement& at);
    // Text width in canvas units without drawing.
    float Measure(const LabelSpec& spec);
    // Clips what follows to the rectangle (within the current clip); false when nothing of it
    // is visible, and then nothing was pushed.
    bool PushClip(const engine::Rect& canvasRect);
    void PopClip();

private:
    void ApplyClip();
    SDL_Texture* White();

    SdlContext& ctx;
    SDL_Renderer* ren;
    CanvasTransform t;
    std::vector<SDL_Rect> clips;
    SDL_Texture* white = nullptr;
};

Uint8 ToByte(float v);

}  // namespace platform
