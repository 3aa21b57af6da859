/*
 * Draws rectangles, pictures and labels given in canvas units onto the SDL renderer, between Begin
 * and End. Each draw converts its rectangle to window pixels, leaves when Hidden finds it outside
 * the current clip, and then asks Noted: while recording, that stores a digest with bounds and
 * ends the call, otherwise the SDL calls follow. Both kinds of pass share the clip stack, so a
 * successful PushClip needs its PopClip in either. For the software renderer, upright pictures may
 * come from copies kept at their drawn size, and turned ones are mapped as triangles.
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
    // The mode is set only when it differs or cannot be read.
    if (SDL_GetTextureBlendMode(texture, &current) != 0 || current != blend) SDL_SetTextureBlendMode(texture, blend);
}

bool Outside(float x0, float y0, float x1, float y1, const SDL_Rect& clip) {
    return x1 < clip.x - cullMargin || y1 < clip.y - cullMargin || x0 > clip.x + clip.w + cullMargin ||
           y0 > clip.y + clip.h + cullMargin;
}

}  // namespace

// Clamped before scaling, so out-of-range channels cannot wrap around; 0.5 becomes 127.5 and
// rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255)); }

Painter::Painter(SdlContext& context)
    : ctx(context), ren(context.renderer()), copies(context.renderer()), software(context.DrawsToWindow()) {}

// These textures belong to the context's renderer, so the painter has to be destroyed before that
// renderer is.
Painter::~Painter() {
    if (white) SDL_DestroyTexture(white);
    if (half) SDL_DestroyTexture(half);
}

// With recordTo the pass only fills that list and leaves the renderer alone. With a region,
// drawing is limited to its part inside the window; a region that misses the window counts as
// none, and the whole window is drawn.
void Painter::Begin(const CanvasTransform& transform, int outputW, int outputH, DrawOps* recordTo,
                    const SDL_Rect* region) {
    t = transform;
    output = {0, 0, std::max(outputW, 0), std::max(outputH, 0)};
    base = output;
    limited = region && SDL_IntersectRect(region, &output, &base);
    // A failed intersection has already written an empty rectangle into base, so it is set back to
    // the window.
    if (!limited) base = output;
    record = recordTo;
    if (record) record->clear();
    clips.clear();
    culled = 0;
    if (!record) ApplyClip();
}

void Painter::End() {
    clips.clear();
    // A recording pass set no clip on the renderer and made no copies, so it has nothing there to
    // finish.
    if (record) {
        record = nullptr;
        return;
    }
    copies.EndFrame();
    limited = false;
    SDL_RenderSetClipRect(ren, nullptr);
}

// True means the draw was recorded and the caller must return without drawing. The clip goes into
// the digest because the same draw under another clip shows other pixels.
bool Painter::Noted(DrawDigest digest, const SDL_FRect& box) {
    if (!record) return false;
    const SDL_Rect& clip = Current();
    digest.Mix(clip.x).Mix(clip.y).Mix(clip.w).Mix(clip.h);
    // Outward to whole pixels, and one more for the edges that rounding and filtering reach.
    int x0 = static_cast<int>(std::floor(box.x)) - 1, y0 = static_cast<int>(std::floor(box.y)) - 1;
    // A box from 10.2 to 15.7 becomes 9 to 17: floor and ceiling give 10 and 16, then one pixel is
    // added on each side.
    int x1 = static_cast<int>(std::ceil(box.x + box.w)) + 1, y1 = static_cast<int>(std::ceil(box.y + box.h)) + 1;
    SDL_Rect bounds{x0, y0, x1 - x0, y1 - y0}, inside{0, 0, 0, 0};
    // A draw that misses the clip keeps its entry, with empty bounds.
    if (!SDL_IntersectRect(&bounds, &clip, &inside)) inside = {0, 0, 0, 0};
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

// Tests the area a draw covers once turned, not its upright rectangle: 100 by 20 turned 90 degrees
// about its centre covers 20 by 100. The box is written whether or not the draw is hidden, since
// Noted needs it for the visible ones.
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
    // False hands the draw on to SDL's own turned copy below.
    if (software && CopyTurned(texture, src, dst, angle, center)) return;
    SDL_RenderCopyExF(ren, texture, src, &dst, angle, &center, SDL_FLIP_NONE);
}

// A turned copy as two textured triangles, which the software renderer maps pixel by pixel
// (its "Ex" copy first scales and turns a temporary surface of the whole destination). A large
// one is mapped at a third of the resolution into a target of its own and laid over the frame
// scaled up, smoothly: a ninth of the turned pixels (the win rays cost 15 ms a frame turned
// whole, the celebration about 7 ms this way).
bool Painter::CopyTurned(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, float angle,
                         SDL_FPoint center) {
    int texW = 0, texH = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0 || texW <= 0 || texH <= 0) return false;
    const SDL_Rect whole{0, 0, texW, texH};
    const SDL_Rect& s = src ? *src : whole;
    const float rad = angle * 3.14159265f / 180, c = std::cos(rad), sn = std::sin(rad);
    const SDL_FPoint pivot{dst.x + center.x, dst.y + center.y};
    Uint8 r = 255, g = 255, b = 255, a = 255;
    // SDL_RenderGeometry ignores the texture's colour and alpha modulation, so both are read back
    // and put into the vertices.
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    auto corner = [&](float x, float y, float u, float v) {
        const float dx = x - pivot.x, dy = y - pivot.y;
        return SDL_Vertex{{pivot.x + dx * c - dy * sn, pivot.y + dx * sn + dy * c}, {r, g, b, a}, {u, v}};
    };
    // Texture coordinates run from 0 to 1 over the whole texture, so the source rectangle is
    // divided by the texture's size.
    const float u0 = static_cast<float>(s.x) / texW, v0 = static_cast<float>(s.y) / texH;
    const float u1 = static_cast<float>(s.x + s.w) / texW, v1 = static_cast<float>(s.y + s.h) / texH;
    SDL_Vertex quad[4] = {corner(dst.x, dst.y, u0, v0), corner(dst.x + dst.w, dst.y, u1, v0),
                          corner(dst.x + dst.w, dst.y + dst.h, u1, v1), corner(dst.x, dst.y + dst.h, u0, v1)};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    float x0 = quad[0].position.x, x1 = x0, y0 = quad[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : quad) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    constexpr float largeArea = 250000;  // window pixels
    // The area is that of the turned bounding box before clipping: 400 by 600 is 240000 and goes
    // straight to the frame.
    if ((x1 - x0) * (y1 - y0) < largeArea) return SDL_RenderGeometry(ren, texture, quad, 4, order, 6) == 0;
    // Only what the clip lets through is mapped.
    const SDL_Rect& limit = Current();
    x0 = std::max(x0, static_cast<float>(limit.x)), y0 = std::max(y0, static_cast<float>(limit.y));
    x1 = std::min(x1, static_cast<float>(limit.x + limit.w)), y1 = std::min(y1, static_cast<float>(limit.y + limit.h));
    // Nothing visible counts as done; false would start the slower copy for no pixels.
    if (x1 <= x0 || y1 <= y0) return true;

    constexpr float k = 3;  // the turned picture's pixels per side of one mapped pixel
    // For a visible part 601 wide this gives 201 + 1 = 202 mapped pixels, laid over 606 window
    // pixels, so rounding leaves no gap at the far edge and the scale stays exactly 3.
    const int w = static_cast<int>(std::ceil((x1 - x0) / k)) + 1, h = static_cast<int>(std::ceil((y1 - y0) / k)) + 1;
    SDL_Texture* target = HalfTarget(w, h);
    if (!target) return false;
    // Moves the visible corner to the target's origin and shrinks by k; laying the target over the
    // frame at x0, y0 undoes both.
    for (SDL_Vertex& v : quad) v.position = {(v.position.x - x0) / k, (v.position.y - y0) / k};
    SDL_Texture* previous = SDL_GetRenderTarget(ren);
    SDL_Rect clip{};
    // The render target and clip are read before the switch and put back below even when the
    // mapping failed, so the fallback copy still lands in the frame under the right clip.
    const bool clipped = SDL_RenderIsClipEnabled(ren) == SDL_TRUE;
    SDL_RenderGetClipRect(ren, &clip);
    SDL_SetRenderTarget(ren, target);
    SDL_RenderSetClipRect(ren, nullptr);
    // Without blending, the fill replaces what an earlier picture left in the reused target;
    // blended, a fully transparent colour would change nothing.
    SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 0);
    SDL_Rect area{0, 0, w, h};
    SDL_RenderFillRect(ren, &area);
    // Copied as it is into the clear target, blended once when laid over the frame.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const bool drawn = SDL_RenderGeometry(ren, texture, quad, 4, order, 6) == 0;
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderTarget(ren, previous);
    SDL_RenderSetClipRect(ren, clipped ? &clip : nullptr);
    if (!drawn) return false;
    const SDL_FRect over{x0, y0, static_cast<float>(w) * k, static_cast<float>(h) * k};
    return SDL_RenderCopyF(ren, target, &area, &over) == 0;
}

// Returns a target of at least this size, kept between calls. It grows per side and never shrinks:
// after 200 by 300, a request for 300 by 100 makes it 300 by 300. Callers must therefore clear and
// copy only their own corner of it.
SDL_Texture* Painter::HalfTarget(int w, int h) {
    if (half && halfW >= w && halfH >= h) return half;
    if (half) SDL_DestroyTexture(half);
    halfW = std::max(w, halfW), halfH = std::max(h, halfH);
    half = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, halfW, halfH);
    if (!half) return nullptr;
    SDL_SetTextureBlendMode(half, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(half, SDL_ScaleModeLinear);
    return half;
}

void Painter::Fill(const Placement& at, engine::Color color, float fillAmount) {
    if (ToByte(color.a) == 0) return;
    engine::Rect r = t.ToWindow(at.rect);
    SDL_FRect dst = ToF(r);
    dst.w *= engine::Clamp01(fillAmount);
    if (dst.w <= 0 || dst.h <= 0) return;
    // Taken from the full width, not the filled part, so a partly filled bar turns about the same
    // point as a full one.
    SDL_FPoint center{r.w * at.pivot.x, r.h * at.pivot.y};
    SDL_FRect box;
    if (Hidden(dst, at.angle, center, &box)) return;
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
    if (!texture) return Fill(at, color, fillAmount);
    if (ToByte(color.a) == 0) return;
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    float fill = engine::Clamp01(fillAmount);
    engine::Rect r = t.ToWindow(at.rect);
    SDL_FRect dst = ToF(r);
    dst.w *= fill;
    // The source is cut by the same share as the destination, so the picture is cropped and not
    // squeezed: a quarter of a 200 pixel texture is its first 50 columns. A share that rounds to
    // no column draws nothing.
    SDL_Rect src{0, 0, static_cast<int>(std::lround(texW * fill)), texH};
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0) return;
    SDL_FPoint center{r.w * at.pivot.x, r.h * at.pivot.y};
    SDL_FRect box;
    if (Hidden(dst, at.angle, center, &box)) return;
    // Blending is skipped only for an opaque picture at full alpha; a fading one needs the frame
    // behind it.
    SDL_BlendMode blend = opaque && ToByte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (Noted(DrawDigest().Mix('S').Mix(texture).Mix(src).Mix(dst).Mix(at.angle).Mix(center).Mix(color).Mix(blend), box))
        return;
    if (at.angle == 0 && src.w == texW && CopyAtSize(texture, texW, texH, dst, color, blend)) return;
    SetBlend(texture, blend);
    Modulate(texture, color);
    Copy(texture, &src, dst, at.angle, center);
}

// Draws from a copy already scaled to the destination's whole-pixel size. False means nothing was
// drawn and the caller must scale the texture itself, as it does for other renderers or when the
// sizes already match.
bool Painter::CopyAtSize(SDL_Texture* texture, int texW, int texH, const SDL_FRect& dst, engine::Color color,
                         SDL_BlendMode blend) {
    if (!software) return false;
    // The software renderer truncates a float destination the same way.
    SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (at.w == texW && at.h == texH) return false;
    bool made = false;
    SDL_Texture* copy = copies.Get(texture, at.w, at.h, &made);
    // The draw below needs this painter's clip, so it is set again after a copy was made.
    if (made) ApplyClip();
    if (!copy) return false;
    SetBlend(copy, blend);
    Modulate(copy, color);
    SDL_RenderCopy(ren, copy, nullptr, &at);
    return true;
}

// Text is measured at its pixel size and returned in canvas units: size 28 at a canvas scale of
// 1.5 is measured at 42 pixels, and 300 pixels come back as 200 units.
float Painter::Measure(const LabelSpec& drawSpec) {
    int pixelSize = static_cast<int>(std::lround(drawSpec.fontSize * t.scale * drawSpec.scale));
    if (pixelSize <= 0 || drawSpec.text.empty() || t.scale <= 0) return 0;
    return ctx.fonts().Width(std::string(drawSpec.text), pixelSize, drawSpec.bold) / t.scale;
}

// Returns the text's width in canvas units even when it is hidden, only recorded or clipped away,
// so a caller that places something behind the text gets the same position in every pass. It is 0
// when there is no text to show.
float Painter::Label(const LabelSpec& drawSpec, const Placement& at) {
    int pixelSize = static_cast<int>(std::lround(drawSpec.fontSize * t.scale * drawSpec.scale));
    if (pixelSize <= 0 || drawSpec.text.empty() || ToByte(drawSpec.color.a) == 0) return 0;
    engine::Rect r = t.ToWindow(at.rect);
    float pad = drawSpec.padding * t.scale;
    TextStyle style;
    style.pixelSize = pixelSize;
    // Always opaque here; the label's alpha is applied to the finished texture further down, so a
    // fading label keeps asking for the same text image.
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
    // The pivot belongs to the label's box but SDL wants it relative to the text: the middle of a
    // 200 wide box is 92 from text that starts at 8. This makes the text turn together with its
    // box.
    SDL_FPoint center{r.x + r.w * at.pivot.x - dst.x, r.y + r.h * at.pivot.y - dst.y};
    float width = text->w / t.scale;
    SDL_FRect box;
    if (Hidden(dst, at.angle, center, &box)) return width;
    DrawDigest digest;
    digest.Mix('L').MixBytes(drawSpec.text.data(), drawSpec.text.size()).Mix(style.pixelSize).Mix(style.color);
    digest.Mix(style.bold).Mix(style.align).Mix(style.wrapWidth).Mix(drawSpec.color.a).Mix(clip).Mix(dst);
    digest.Mix(at.angle).Mix(center).Mix(text->texture);
    if (Noted(digest, box)) return width;
    if (clip && !PushClip(at.rect)) return width;
    SDL_SetTextureAlphaMod(text->texture, ToByte(drawSpec.color.a));
    Copy(text->texture, nullptr, dst, at.angle, center);
    if (clip) PopClip();
    return width;
}

// Narrows drawing to this rectangle within the current clip, so a nested clip can never widen its
// parent. After true the caller owes a PopClip; after false nothing was pushed and there is
// nothing to draw.
bool Painter::PushClip(const engine::Rect& canvasRect) {
    engine::Rect r = t.ToWindow(canvasRect);
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    // The edges are rounded, not the size, so two regions that share an edge meet without gap or
    // overlap: 10.4 with width 20.4 runs from 10 to 31.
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

void Painter::ApplyClip() {
    if (record) return;
    // With no clip pushed, a limited pass stays inside its region and a full one has clipping
    // switched off.
    SDL_RenderSetClipRect(ren, clips.empty() ? (limited ? &base : nullptr) : &clips.back());
}

}  // namespace platform
