#include "platform/sdl/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/FontSet.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/TextCache.h"

namespace platform {
namespace {

SDL_FRect ToF(const engine::Rect& r) { return {r.x, r.y, r.w, r.h}; }

void Modulate(SDL_Texture* texture, engine::Color c) {
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

}  // namespace

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255)); }

Painter::Painter(SdlContext& context, CanvasTransform transform)
    : ctx(context), ren(context.renderer()), t(transform) {
    SDL_RenderSetClipRect(ren, nullptr);
}

Painter::~Painter() {
    SDL_RenderSetClipRect(ren, nullptr);
    if (white) SDL_DestroyTexture(white);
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

void Painter::Fill(const Placement& at, engine::Color color, float fillAmount) {
    if (color.a <= 0) return;
    engine::Rect r = t.ToWindow(at.rect);
    SDL_FRect dst = ToF(r);
    dst.w *= engine::Clamp01(fillAmount);
    if (dst.w <= 0 || dst.h <= 0) return;
    if (at.angle == 0) {
        SDL_SetRenderDrawColor(ren, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
        SDL_RenderFillRectF(ren, &dst);
        return;
    }
    SDL_Texture* tex = White();
    if (!tex) return;
    Modulate(tex, color);
    SDL_FPoint center{r.w * at.pivot.x, r.h * at.pivot.y};
    SDL_RenderCopyExF(ren, tex, nullptr, &dst, at.angle, &center, SDL_FLIP_NONE);
}

void Painter::Sprite(SDL_Texture* texture, const Placement& at, engine::Color color, float fillAmount) {
    if (!texture) return Fill(at, color, fillAmount);
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    float fill = engine::Clamp01(fillAmount);
    engine::Rect r = t.ToWindow(at.rect);
    SDL_FRect dst = ToF(r);
    dst.w *= fill;
    SDL_Rect src{0, 0, static_cast<int>(std::lround(texW * fill)), texH};
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0) return;
    Modulate(texture, color);
    SDL_FPoint center{r.w * at.pivot.x, r.h * at.pivot.y};
    SDL_RenderCopyExF(ren, texture, &src, &dst, at.angle, &center, SDL_FLIP_NONE);
}

float Painter::Measure(const LabelSpec& spec) {
    int pixelSize = static_cast<int>(std::lround(spec.fontSize * t.scale * spec.scale));
    if (pixelSize <= 0 || spec.text.empty() || t.scale <= 0) return 0;
    return ctx.fonts().Width(spec.text, pixelSize, spec.bold) / t.scale;
}

float Painter::Label(const LabelSpec& spec, const Placement& at) {
    int pixelSize = static_cast<int>(std::lround(spec.fontSize * t.scale * spec.scale));
    if (pixelSize <= 0 || spec.text.empty() || spec.color.a <= 0) return 0;
    engine::Rect r = t.ToWindow(at.rect);
    float pad = spec.padding * t.scale;
    TextStyle style;
    style.pixelSize = pixelSize;
    style.color = {ToByte(spec.color.r), ToByte(spec.color.g), ToByte(spec.color.b), 255};
    style.bold = spec.bold;
    style.align = spec.align;
    if (spec.overflow != engine::TextOverflow::Overflow) style.wrapWidth = std::max(0, static_cast<int>(r.w - 2 * pad));
    const TextTexture* text = ctx.texts().Get(spec.text, style);
    if (!text) return 0;
    SDL_FRect dst{r.x + pad, r.y + (r.h - text->h) / 2, static_cast<float>(text->w), static_cast<float>(text->h)};
    if (spec.align == engine::TextAlign::Center) dst.x = r.x + (r.w - text->w) / 2;
    if (spec.align == engine::TextAlign::Right) dst.x = r.x + r.w - pad - text->w;
    bool clip = spec.overflow == engine::TextOverflow::Truncate;
    // Cut text keeps its first lines.
    if (clip && text->h > r.h) dst.y = r.y;
    if (clip && !PushClip(at.rect)) return 0;
    SDL_SetTextureAlphaMod(text->texture, ToByte(spec.color.a));
    SDL_FPoint center{r.x + r.w * at.pivot.x - dst.x, r.y + r.h * at.pivot.y - dst.y};
    SDL_RenderCopyExF(ren, text->texture, nullptr, &dst, at.angle, &center, SDL_FLIP_NONE);
    if (clip) PopClip();
    return text->w / t.scale;
}

bool Painter::PushClip(const engine::Rect& canvasRect) {
    engine::Rect r = t.ToWindow(canvasRect);
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    if (!clips.empty()) {
        const SDL_Rect& top = clips.back();
        x0 = std::max(x0, top.x);
        y0 = std::max(y0, top.y);
        x1 = std::min(x1, top.x + top.w);
        y1 = std::min(y1, top.y + top.h);
    }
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

void Painter::ApplyClip() { SDL_RenderSetClipRect(ren, clips.empty() ? nullptr : &clips.back()); }

}  // namespace platform
