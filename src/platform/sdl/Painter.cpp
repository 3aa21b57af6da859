/*
 * Draws rectangles, sprites and labels given in canvas units through the SDL renderer, or merely
 * records them. Begin fixes the transform, the region and the mode; the draw calls and clips
 * follow, and End closes the frame. Each draw converts its placement to window pixels, drops out
 * if it lies outside the current clip, and then either adds an entry to the record or reaches the
 * renderer. Both modes share the same geometry and culling, so a recorded list matches what a
 * drawing pass would issue.
 */
#include "platform/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/FontSet.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/TextCache.h"

namespace platform {
namespace {

// Rounding of fractional edges may reach a pixel further than the float rectangle.
constexpr float cullMargin = 1;

SDL_FRect ToF(const engine::Rect& r) { return {r.x, r.y, r.w, r.h}; }

void Modulate(SDL_Texture* texture, engine::Color c) {
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

void SetBlend(SDL_Texture* texture, SDL_BlendMode blend) {
    SDL_BlendMode current = SDL_BLENDMODE_INVALID;
    if (SDL_GetTextureBlendMode(texture, &current) != 0 || current != blend) SDL_SetTextureBlendMode(texture, blend);
}

bool Outside(float x0, float y0, float x1, float y1, const SDL_Rect& clip) {
    return x1 < clip.x - cullMargin || y1 < clip.y - cullMargin || x0 > clip.x + clip.w + cullMargin ||
           y0 > clip.y + clip.h + cullMargin;
}

}  // namespace

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255)); }

Painter::Painter(SdlContext& context)
    : ctx(context), ren(context.renderer()), copies(context.renderer()), software(context.DrawsToWindow()) {}

// The texture must go before the renderer, because SDL frees a renderer's remaining textures along
// with it.
Painter::~Painter() {
    if (white) SDL_DestroyTexture(white);
}

// With recordTo set, the pass fills that list, which is emptied first, and leaves the renderer's
// clip alone. With a region, drawing is confined to its part inside the window.
void Painter::Begin(const CanvasTransform& transform, int outputW, int outputH, DrawOps* recordTo,
                    const SDL_Rect* region) {
    t = transform;
    output = {0, 0, std::max(outputW, 0), std::max(outputH, 0)};
    base = output;
    limited = region && SDL_IntersectRect(region, &output, &base);
    // A region outside the window counts as none, and the failed intersection may have overwritten
    // base, so base is set back to the full output.
    if (!limited) base = output;
    record = recordTo;
    if (record) record->clear();
    clips.clear();
    culled = 0;
    if (!record) ApplyClip();
}

void Painter::End() {
    clips.clear();
    // A recording pass has drawn nothing, so neither the scaled copies nor the renderer's clip
    // need closing.
    if (record) {
        record = nullptr;
        return;
    }
    copies.EndFrame();
    limited = false;
    SDL_RenderSetClipRect(ren, nullptr);
}

// Returns true when the draw was recorded, and the caller must then return without drawing. The
// clip goes into the digest, so the same draw under another clip counts as changed.
bool Painter::Noted(DrawDigest digest, const SDL_FRect& box) {
    if (!record) return false;
    const SDL_Rect& clip = Current();
    digest.Mix(clip.x).Mix(clip.y).Mix(clip.w).Mix(clip.h);
    // Outward to whole pixels, and one more for the edges that rounding and filtering reach.
    int x0 = static_cast<int>(std::floor(box.x)) - 1, y0 = static_cast<int>(std::floor(box.y)) - 1;
    int x1 = static_cast<int>(std::ceil(box.x + box.w)) + 1, y1 = static_cast<int>(std::ceil(box.y + box.h)) + 1;
    SDL_Rect bounds{x0, y0, x1 - x0, y1 - y0}, inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&bounds, &clip, &inside)) inside = {0, 0, 0, 0};
    // A draw that misses the clip still gets an entry, with empty bounds, so later entries keep
    // their positions in the list.
    record->push_back({digest.Value(), inside});
    return true;
}

SDL_Texture* Painter::White() {
    if (white) return white;
    // Rotated rectangles go through the texture path; one white pixel tinted per draw.
    white = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!white) return nullptr;
    Uint32 pixel = 0xFFFFFFFF;
    SDL_UpdateTexture(white, nullptr, &pixel, 4);
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    return white;
}

// Tells whether a draw misses the current clip and counts it if so. The box is written in either
// case, for Noted to use.
bool Painter::Hidden(const SDL_FRect& dst, float angle, SDL_FPoint center, SDL_FRect* box) {
    float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    if (angle != 0) {
        // Bounding box of the turned corners.
        float rad = angle * 3.14159265f / 180, c = std::cos(rad), s = std::sin(rad);
        float px = dst.x + center.x, py = dst.y + center.y;
        x0 = y0 = INFINITY;
        x1 = y1 = -INFINITY;
        for (float cx : {dst.x, dst.x + dst.w})
            for (float cy : {dst.y, dst.y + dst.h}) {
                // Turns a corner about the pivot. At 90 degrees a 100x20 rectangle at the origin
                // with center (50, 10) ends up with a box from (40, -40) to (60, 60).
                float x = px + (cx - px) * c - (cy - py) * s, y = py + (cx - px) * s + (cy - py) * c;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (box) *box = {x0, y0, x1 - x0, y1 - y0};
    if (!Outside(x0, y0, x1, y1, Current())) return false;
    ++culled;
    return true;
}

void Painter::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, float angle, SDL_FPoint center) {
    // The software renderer turns every "Ex" copy into a scaled temporary surface of the whole
    // destination, clipped or not; the plain copy scales only what lies inside the clip.
    if (angle == 0) {
        SDL_RenderCopyF(ren, texture, src, &dst);
        return;
    }
    SDL_RenderCopyExF(ren, texture, src, &dst, angle, &center, SDL_FLIP_NONE);
}

void Painter::Fill(const Placement& at, engine::Color color, float fillAmount) {
    // An alpha that rounds to zero leaves no mark, so it is neither drawn nor recorded.
    if (ToByte(color.a) == 0) return;
    engine::Rect r = t.ToWindow(at.rect);
    SDL_FRect dst = ToF(r);
    dst.w *= engine::Clamp01(fillAmount);
    if (dst.w <= 0 || dst.h <= 0) return;
    // The pivot comes from the full rectangle, not the filled part, so a bar turns about the same
    // point however full it is.
    SDL_FPoint center{r.w * at.pivot.x, r.h * at.pivot.y};
    SDL_FRect box;
    if (Hidden(dst, at.angle, center, &box)) return;
    // The letter sets the kinds of draw apart, so a fill and a sprite with the same geometry do
    // not start from the same digest.
    if (Noted(DrawDigest().Mix('F').Mix(dst).Mix(at.angle).Mix(center).Mix(color), box)) return;
    if (at.angle == 0) {
        SDL_SetRenderDrawColor(ren, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
        SDL_RenderFillRectF(ren, &dst);
        return;
    }
    SDL_Texture* tex = White();
    if (!tex) return;
    Modulate(tex, color);
    SDL_RenderCopyExF(ren, tex, nullptr, &dst, at.angle, &center, SDL_FLIP_NONE);
}

void Painter::Sprite(SDL_Texture* texture, const Placement& at, engine::Color color, float fillAmount, bool opaque) {
    // Without a texture the placement is filled with the plain color instead.
    if (!texture) return Fill(at, color, fillAmount);
    if (ToByte(color.a) == 0) return;
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    float fill = engine::Clamp01(fillAmount);
    engine::Rect r = t.ToWindow(at.rect);
    SDL_FRect dst = ToF(r);
    dst.w *= fill;
    // The source is cut by the same share as the destination, so a partial fill crops the image
    // rather than squeezing it: 64 pixels at 0.5 use the left 32.
    SDL_Rect src{0, 0, static_cast<int>(std::lround(texW * fill)), texH};
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0) return;
    SDL_FPoint center{r.w * at.pivot.x, r.h * at.pivot.y};
    SDL_FRect box;
    if (Hidden(dst, at.angle, center, &box)) return;
    // Blending can be skipped only if the tint is fully opaque as well as the image; a faded
    // opaque image still has to mix with what is below.
    SDL_BlendMode blend = opaque && ToByte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (Noted(DrawDigest().Mix('S').Mix(texture).Mix(src).Mix(dst).Mix(at.angle).Mix(center).Mix(color).Mix(blend), box))
        return;
    // Scaled copies hold the whole image upright, so cropped or turned sprites take the general
    // path.
    if (at.angle == 0 && src.w == texW && CopyAtSize(texture, texW, texH, dst, color, blend)) return;
    SetBlend(texture, blend);
    Modulate(texture, color);
    Copy(texture, &src, dst, at.angle, center);
}

// Draws from a copy already scaled to the destination size, which saves scaling it again. A false
// result means nothing was drawn and the caller must draw the sprite itself.
bool Painter::CopyAtSize(SDL_Texture* texture, int texW, int texH, const SDL_FRect& dst, engine::Color color,
                         SDL_BlendMode blend) {
    if (!software) return false;
    // The software renderer truncates a float destination the same way.
    SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (at.w == texW && at.h == texH) return false;
    bool made = false;
    SDL_Texture* copy = copies.Get(texture, at.w, at.h, &made);
    // The clip is set again after a copy has been made, so the draw below is sure to run under it.
    if (made) ApplyClip();
    if (!copy) return false;
    SetBlend(copy, blend);
    Modulate(copy, color);
    SDL_RenderCopy(ren, copy, nullptr, &at);
    return true;
}

// Gives the width in canvas units and relies on the transform set by Begin. Font size 24 at a
// transform scale of 1.5 is measured at 36 pixels, and a result of 180 pixels returns 120.
float Painter::Measure(const LabelSpec& drawSpec) {
    int pixelSize = static_cast<int>(std::lround(drawSpec.fontSize * t.scale * drawSpec.scale));
    if (pixelSize <= 0 || drawSpec.text.empty() || t.scale <= 0) return 0;
    return ctx.fonts().Width(std::string(drawSpec.text), pixelSize, drawSpec.bold) / t.scale;
}

// Returns the text's width in canvas units, also when the label is culled, clipped away or only
// recorded; zero means there was no text to show.
float Painter::Label(const LabelSpec& drawSpec, const Placement& at) {
    int pixelSize = static_cast<int>(std::lround(drawSpec.fontSize * t.scale * drawSpec.scale));
    if (pixelSize <= 0 || drawSpec.text.empty() || ToByte(drawSpec.color.a) == 0) return 0;
    engine::Rect r = t.ToWindow(at.rect);
    float pad = drawSpec.padding * t.scale;
    TextStyle style;
    style.pixelSize = pixelSize;
    // The text is rendered opaque and its alpha is applied when it is drawn, so a fading label
    // keeps asking for the same style.
    style.color = {ToByte(drawSpec.color.r), ToByte(drawSpec.color.g), ToByte(drawSpec.color.b), 255};
    style.bold = drawSpec.bold;
    style.align = drawSpec.align;
    if (drawSpec.overflow != engine::TextOverflow::Overflow) style.wrapWidth = std::max(0, static_cast<int>(r.w - 2 * pad));
    const TextTexture* text = ctx.texts().Get(drawSpec.text, style);
    if (!text) return 0;
    SDL_FRect dst{r.x + pad, r.y + (r.h - text->h) / 2, static_cast<float>(text->w), static_cast<float>(text->h)};
    if (drawSpec.align == engine::TextAlign::Center) dst.x = r.x + (r.w - text->w) / 2;
    if (drawSpec.align == engine::TextAlign::Right) dst.x = r.x + r.w - pad - text->w;
    bool clip = drawSpec.overflow == engine::TextOverflow::Truncate;
    // Cut text keeps its first lines.
    if (clip && text->h > r.h) dst.y = r.y;
    // SDL takes the turning point relative to the destination, but the pivot belongs to the
    // label's rectangle. With that rectangle at x 100, width 200, pivot 0.5 and the text at x 160,
    // the result is 40.
    SDL_FPoint center{r.x + r.w * at.pivot.x - dst.x, r.y + r.h * at.pivot.y - dst.y};
    float width = text->w / t.scale;
    SDL_FRect box;
    if (Hidden(dst, at.angle, center, &box)) return width;
    DrawDigest digest;
    digest.Mix('L').MixBytes(drawSpec.text.data(), drawSpec.text.size()).Mix(style.pixelSize).Mix(style.color);
    // The alpha is mixed in by itself because the style's color always carries 255; without it a
    // fade would look unchanged.
    digest.Mix(style.bold).Mix(style.align).Mix(style.wrapWidth).Mix(drawSpec.color.a).Mix(clip).Mix(dst);
    digest.Mix(at.angle).Mix(center).Mix(text->texture);
    if (Noted(digest, box)) return width;
    // A refused clip leaves no room for the text and pushes nothing, so PopClip must not follow.
    if (clip && !PushClip(at.rect)) return width;
    SDL_SetTextureAlphaMod(text->texture, ToByte(drawSpec.color.a));
    Copy(text->texture, nullptr, dst, at.angle, center);
    if (clip) PopClip();
    return width;
}

// Narrows the current clip to the given rectangle and never widens it. Call PopClip only after a
// true result, since a false one leaves the stack as it was.
bool Painter::PushClip(const engine::Rect& canvasRect) {
    engine::Rect r = t.ToWindow(canvasRect);
    // Both edges are rounded, not the width, so neighbouring regions meet without a gap: one from
    // 10.4 to 20.6 covers 10 to 21, and the next begins at 21.
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    // Within the window too: a region wholly off screen hides its children like an empty one.
    const SDL_Rect& top = Current();
    x0 = std::max(x0, top.x);
    y0 = std::max(y0, top.y);
    x1 = std::min(x1, top.x + top.w);
    y1 = std::min(y1, top.y + top.h);
    // An empty clip rectangle would switch clipping off in SDL: report it instead.
    if (x1 <= x0 || y1 <= y0) return false;
    clips.push_back({x0, y0, x1 - x0, y1 - y0});
    ApplyClip();
    return true;
}

void Painter::PopClip() {
    if (!clips.empty()) clips.pop_back();
    ApplyClip();
}

// While recording, only the stack changes, which is enough for culling and digests. With an empty
// stack the clip falls back to the frame's region, or to none for a full frame.
void Painter::ApplyClip() {
    if (record) return;
    SDL_RenderSetClipRect(ren, clips.empty() ? (limited ? &base : nullptr) : &clips.back());
}

}  // namespace platform
