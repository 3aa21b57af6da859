/*
 * Renders a line of text as a white mask, then stamps that mask onto a canvas in up to three
 * layers: shadow, outline and fill. Draw encodes the text once, renders it through the font cache,
 * and measures the visible pixels both to shrink the line and to centre it. A font, transliterator
 * or render that fails raises a runtime_error.
 */
#include "TextPainter.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "Gradient.h"

namespace artgen {

namespace {

const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* kZawgyiFont = "/usr/share/fonts/truetype/mm/ZawgyiOne2008.ttf";

// Bounds are inclusive, so the width is x1 - x0 + 1 and a single pixel has x0 equal to x1.
struct Ink {
    int x0, y0, x1, y1;
    bool empty() const { return x1 < x0; }
};

Ink InkOf(const Canvas& m) {
    // The box starts inside out: the first inked pixel sets all four sides, and a mask without ink
    // keeps x1 at -1, which empty() detects.
    Ink ink{m.Width(), m.Height(), -1, -1};
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x)
            if (m.At(x, y).a > 0.02f) {
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x);
                ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}

}  // namespace

TextPainter::TextPainter() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    // ICU reads the status as well as writing it, and does nothing if it already holds an error.
    UErrorCode status = U_ZERO_ERROR;
    zawgyi.reset(icu::Transliterator::createInstance("my-Zawgyi", UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !zawgyi) throw std::runtime_error("no my-Zawgyi transliterator");
}

TextPainter::~TextPainter() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextPainter::Font(Script script, int size, int outline) {
    // The outline is part of the key because it is a setting of the font object itself; a shared
    // font would carry one caller's outline into another's text.
    auto key = std::make_tuple(int(script), size, outline);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const char* path = script == Script::Burmese ? kZawgyiFont : kLatinFont;
    TTF_Font* font = TTF_OpenFont(path, size);
    if (!font) throw std::runtime_error(std::string("font ") + path + ": " + TTF_GetError());
    // Zawgyi text is already in visual order; a Myanmar shaper would reorder it again.
    if (script == Script::Burmese) TTF_SetFontScriptName(font, "Zyyy");
    TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts[key] = font;
    return font;
}

std::string TextPainter::Encode(const std::string& text, Script script) {
    if (script != Script::Burmese) return text;
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
    zawgyi->transliterate(s);
    std::string out;
    s.toUTF8String(out);
    return out;
}

Canvas TextPainter::Render(const std::string& encoded, Script script, int size, int outline) {
    SDL_Surface* raw = TTF_RenderUTF8_Blended(Font(script, size, outline), encoded.c_str(), {255, 255, 255, 255});
    if (!raw) throw std::runtime_error(std::string("render: ") + TTF_GetError());
    // RGBA32 fixes the byte order as R, G, B, A on any machine, so byte 3 of each pixel is its
    // alpha. Only that coverage is kept; the colour comes later from the paint given to DrawMask.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    Canvas mask(s->w, s->h);
    auto* bytes = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) mask.Blend(x, y, {1, 1, 1, 1}, bytes[y * s->pitch + x * 4 + 3] / 255.0f);
    SDL_FreeSurface(s);
    return mask;
}

int TextPainter::InkWidth(const std::string& text, int size, Script script) {
    Ink ink = InkOf(Render(Encode(text, script), script, size, 0));
    return ink.empty() ? 0 : ink.x1 - ink.x0 + 1;
}

void TextPainter::Draw(Canvas& canvas, const std::string& text, float cx, float cy, const TextStyle& style) {
    std::string encoded = Encode(text, style.script);
    int size = style.size;
    Canvas mask = Render(encoded, style.script, size, 0);
    Ink ink = InkOf(mask);
    // Each step takes about 8% off and rounds down, so 40 goes to 36, 33, 30. Size 8 is the floor,
    // and text still too wide there is drawn as it is.
    while (style.maxWidth > 0 && size > 8 && !ink.empty() && ink.x1 - ink.x0 + 1 > style.maxWidth) {
        size = std::max(8, int(size * 0.92f));
        mask = Render(encoded, style.script, size, 0);
        ink = InkOf(mask);
    }
    if (ink.empty()) return;
    // Centres the ink, not the surface with its empty margins. With ink from 2 to 11 and cx 100, x
    // is 93 and the ink covers 95 to 104.
    int x = int(std::lround(cx - (ink.x0 + ink.x1 + 1) / 2.0f));
    int y = int(std::lround(cy - (ink.y0 + ink.y1 + 1) / 2.0f));
    if (style.shadowOffset > 0) {
        int o = int(style.shadowOffset);
        canvas.DrawMask(mask, x + o / 2, y + o, Solid(style.shadow));
    }
    // An outlined render is larger by the outline width on every side, so it is shifted back by
    // that much to stay under the letters. It uses the shrunken size for the same reason.
    if (style.outlineWidth > 0) {
        Canvas outline = Render(encoded, style.script, size, style.outlineWidth);
        canvas.DrawMask(outline, x - style.outlineWidth, y - style.outlineWidth, Solid(style.outline));
    }
    canvas.DrawMask(mask, x, y, style.fill ? style.fill : Solid({1, 1, 1, 1}));
}

}  // namespace artgen
