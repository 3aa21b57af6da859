#pragma once
// Drawing primitives in canvas coordinates: rectangles, sprites and labels, with rotation about
// the pivot, colour modulation, horizontal fill and a stack of intersecting clip rectangles.
// Draws with no pixel inside the current clip (or the window) are not issued at all: the
// software renderer pays for every scaled pixel of a draw before it clips.
#include <SDL.h>

#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Ui.h"
#include "platform/sdl/CanvasTransform.h"
#include "platform/sdl/DrawOps.h"
#include "platform/sdl/ScaledCopies.h"

namespace platform {

class SdlContext;

struct Placement {
    engine::Rect rect;            // canvas
    float angle = 0;              // degrees, clockwise
    engine::Vec2 pivot{0.5f, 0.5f};
};

struct LabelSpec {
    std::string_view text;  // not owned: it outlives the draw
    int fontSize = 28;      // canvas units
    float scale = 1;        // the object's own and its ancestors' scale
    engine::Color color{1, 1, 1, 1};
    engine::TextAlign align = engine::TextAlign::Center;
    engine::TextOverflow overflow = engine::TextOverflow::Wrap;
    bool bold = false;
    float padding = 0;  // canvas units left and right
};

class Painter {
public:
    // Lives as long as the window's scene renderer, so that its buffers are reused each frame.
    explicit Painter(SdlContext& context);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Starts a frame drawn into a target of this pixel size. With record, nothing is drawn:
    // each draw the frame would issue is noted there instead. With region, only the pixels
    // inside it are drawn (draws wholly outside are not issued).
    void Begin(const CanvasTransform& transform, int outputW, int outputH, DrawOps* record = nullptr,
               const SDL_Rect* region = nullptr);
    void End();

    const CanvasTransform& transform() const { return t; }
    void Fill(const Placement& at, engine::Color color, float fillAmount = 1);
    // An opaque texture drawn at full alpha is copied without blending: same pixels, less work.
    void Sprite(SDL_Texture* texture, const Placement& at, engine::Color color, float fillAmount = 1,
                bool opaque = false);
    // Draws a label inside at.rect; returns the drawn text's width in canvas units.
    float Label(const LabelSpec& drawSpec, const Placement& at);
    // Text width in canvas units without drawing.
    float Measure(const LabelSpec& drawSpec);
    // Clips what follows to the rectangle (within the current clip); false when nothing of it
    // is visible, and then nothing was pushed.
    bool PushClip(const engine::Rect& canvasRect);
    void PopClip();
    // Draws skipped in this frame because nothing of them could show.
    int Culled() const { return culled; }

private:
    void ApplyClip();
    SDL_Texture* White();
    // A window rectangle turned by angle about center (relative to its corner) with no pixel
    // inside the current clip; counted as culled.
    bool Hidden(const SDL_FRect& dst, float angle, SDL_FPoint center, SDL_FRect* box = nullptr);
    // While recording: notes the draw (digest of what decides its pixels, its bounding box)
    // and returns true, so that the caller issues nothing.
    bool Noted(DrawDigest digest, const SDL_FRect& box);
    // A sprite drawn whole and upright from a copy at its drawn size; false when it was not.
    bool CopyAtSize(SDL_Texture* texture, int texW, int texH, const SDL_FRect& dst, engine::Color color,
                    SDL_BlendMode blend);
    bool CopyTurned(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, float angle, SDL_FPoint center);
    // The target large turned copies are drawn into at low resolution, grown as needed.
    SDL_Texture* HalfTarget(int w, int h);
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, float angle, SDL_FPoint center);
    const SDL_Rect& Current() const { return clips.empty() ? base : clips.back(); }

    SdlContext& ctx;
    SDL_Renderer* ren;
    CanvasTransform t;
    SDL_Rect output{0, 0, 0, 0};
    SDL_Rect base{0, 0, 0, 0};  // the output, or the region being redrawn
    bool limited = false;       // base is a region: SDL clips to it
    DrawOps* record = nullptr;
    std::vector<SDL_Rect> clips;
    SDL_Texture* white = nullptr;
    SDL_Texture* half = nullptr;
    int halfW = 0, halfH = 0;
    ScaledCopies copies;
    bool software;
    int culled = 0;
};

Uint8 ToByte(float v);

}  // namespace platform
