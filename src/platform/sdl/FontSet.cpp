/*
 * Splits text into runs by script, then measures and draws each run with a font opened on demand.
 * Text goes through SplitRuns first; the resulting runs feed RunWidth, Metrics and DrawRun, which
 * pick their font through Resolve and Font. Opened fonts are kept per face and pixel size until
 * the set is destroyed. The emoji font stands apart: it is opened once at its native size, and its
 * results are scaled to the height of a Latin line.
 */
#include "platform/sdl/FontSet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Log.h"

namespace platform {
namespace {

// Noto Color Emoji is a bitmap font with a single strike: it only opens at this size.
constexpr int emojiNativeSize = 109;

bool IsMyanmar(char32_t cp) { return (cp >= 0x1000 && cp <= 0x109F) || (cp >= 0xAA60 && cp <= 0xAA7F); }

// A coarse range test that spares most characters a font lookup; IsEmoji then asks the font
// whether it really has the glyph.
bool InEmojiBlock(char32_t cp) {
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2300 && cp <= 0x23FF) ||
           (cp >= 0x2B00 && cp <= 0x2BFF);
}

// Joiners, variation selectors and keycaps belong to the pictograph before them.
bool IsEmojiJoiner(char32_t cp) {
    return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3 || (cp >= 0xE0020 && cp <= 0xE007F);
}

bool IsNeutral(char32_t cp) { return cp == ' ' || cp == 0x200B || cp == '\t'; }

}  // namespace

// Needs i below s.size() and moves it forward by at least one byte, so loops over a string end.
// The lead byte gives the number of continuation bytes. A broken or cut-off sequence costs just
// its first byte, and decoding resumes at the next one.
char32_t NextCodepoint(const std::string& s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask
    // 0x0F, so cp starts at 2, becomes 0x82 and ends as 0x20AC.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

FontSet::FontSet(bool fontEngineReady) : ready(fontEngineReady) {
    files = {{Face::Latin, {latinPath, false}},
             {Face::LatinBold, {latinBoldPath, false}},
             {Face::Zawgyi, {zawgyiPath, false}},
             {Face::Emoji, {emojiPath, false}}};
    for (auto& [face, file] : files) {
        std::error_code ec;
        file.present = std::filesystem::is_regular_file(file.path, ec);
        if (!file.present) engine::Log::Error(std::string("Font missing: ") + file.path);
    }
}

FontSet::~FontSet() {
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    if (emoji) TTF_CloseFont(emoji);
}

// Overwrites face with the first present fallback in the order below, and leaves it untouched when
// returning false. Emoji is no fallback for text.
bool FontSet::Resolve(Face& face) const {
    if (!ready) return false;
    auto present = [&](Face f) { return files.at(f).present; };
    if (present(face)) return true;
    for (Face f : {Face::Latin, Face::LatinBold, Face::Zawgyi})
        if (present(f)) {
            face = f;
            return true;
        }
    return false;
}

// Returns a cached font that the set owns, so callers must not close it. Sizes are held to 1 to
// 512, and each distinct size keeps its own open font.
TTF_Font* FontSet::Font(Face face, int pixelSize) {
    if (face == Face::Emoji) return EmojiFont();
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(face, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(files.at(face).path, pixelSize);
    if (!font) {
        engine::Log::Error(std::string("Font unreadable: ") + files.at(face).path + ": " + TTF_GetError());
        // Marks the face as missing, so that the next Resolve falls back to another one instead of
        // trying this file again.
        files.at(face).present = false;
        return nullptr;
    }
    // Zawgyi is a visual-order encoding: shaping it as Myanmar script would reorder it.
    if (face == Face::Zawgyi) TTF_SetFontScriptName(font, "Qaag");
    fonts[key] = font;
    return font;
}

TTF_Font* FontSet::EmojiFont() {
    // A failed attempt is remembered as well: later calls return null without opening the file or
    // logging again.
    if (emojiTried) return emoji;
    emojiTried = true;
    if (!ready || !files.at(Face::Emoji).present) return nullptr;
    emoji = TTF_OpenFont(emojiPath, emojiNativeSize);
    if (!emoji) engine::Log::Error(std::string("Font unreadable: ") + emojiPath + ": " + TTF_GetError());
    return emoji;
}

bool FontSet::IsEmoji(char32_t cp) {
    if (!InEmojiBlock(cp)) return false;
    TTF_Font* font = EmojiFont();
    return font && TTF_GlyphIsProvided32(font, cp);
}

// With the emoji font at hand, "Hi 😀 ok" becomes three runs: "Hi " in Latin, the pictograph, and "
// ok" in Latin. Joining the pieces in order gives back the original text.
std::vector<TextRun> FontSet::SplitRuns(const std::string& text, bool bold) {
    std::vector<TextRun> runs;
    Face latin = bold ? Face::LatinBold : Face::Latin;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = i;
        char32_t cp = NextCodepoint(text, i);
        std::string piece = text.substr(start, i - start);
        // Spaces go with the text around them, except after a pictograph: the emoji font's
        // space is as wide as a picture.
        bool afterEmoji = !runs.empty() && runs.back().face == Face::Emoji;
        // A joiner stays in the pictograph's run, and the pictograph after it has the same face,
        // so a joined sequence reaches the font as one string and can be shaped as one picture.
        bool attach = (IsNeutral(cp) && !afterEmoji) || (IsEmojiJoiner(cp) && afterEmoji);
        if (attach && !runs.empty()) {
            runs.back().text += piece;
            continue;
        }
        Face face = IsMyanmar(cp) ? Face::Zawgyi : IsEmoji(cp) ? Face::Emoji : latin;
        if (IsNeutral(cp) || IsEmojiJoiner(cp)) face = latin;
        if (!runs.empty() && runs.back().face == face)
            runs.back().text += piece;
        else
            runs.push_back({face, piece});
    }
    return runs;
}

// Factor that brings the emoji strike to the height of a Latin line: a line of 32 pixels over a
// native height of 128 gives 0.25. Zero when there is no emoji font.
float FontSet::EmojiScale(int pixelSize) {
    TTF_Font* font = EmojiFont();
    int nativeHeight = font ? TTF_FontHeight(font) : 0;
    if (nativeHeight <= 0) return 0;
    return static_cast<float>(LineHeight(pixelSize)) / static_cast<float>(nativeHeight);
}

int FontSet::RunWidth(const TextRun& run, int pixelSize) {
    Face face = run.face;
    if (face != Face::Emoji && !Resolve(face)) return 0;
    TTF_Font* font = Font(face, pixelSize);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) return 0;
    if (face == Face::Emoji) return static_cast<int>(std::lround(w * EmojiScale(pixelSize)));
    return w;
}

int FontSet::Width(const std::string& text, int pixelSize, bool bold) {
    int total = 0;
    for (const auto& run : SplitRuns(text, bold)) total += RunWidth(run, pixelSize);
    return total;
}

int FontSet::LineHeight(int pixelSize) {
    Face face = Face::Latin;
    TTF_Font* font = Resolve(face) ? Font(face, pixelSize) : nullptr;
    // Without any usable font the pixel size stands in, so layout still gets a line height.
    return font ? TTF_FontHeight(font) : pixelSize;
}

LineMetrics FontSet::Metrics(const std::vector<TextRun>& runs, int pixelSize) {
    // Burmese glyphs reach higher and lower than Latin ones: the line makes room for both.
    Face latin = Face::Latin;
    TTF_Font* base = Resolve(latin) ? Font(latin, pixelSize) : nullptr;
    // SDL_ttf reports the descent as a negative number; it is negated to fit the positive field.
    LineMetrics m{base ? TTF_FontAscent(base) : pixelSize, base ? -TTF_FontDescent(base) : 0};
    for (const auto& run : runs) {
        Face face = run.face;
        // Pictographs are skipped because they are scaled to the Latin line height; their native
        // metrics would blow the line up.
        if (face == Face::Emoji || !Resolve(face)) continue;
        if (TTF_Font* font = Font(face, pixelSize)) {
            m.ascent = std::max(m.ascent, TTF_FontAscent(font));
            m.descent = std::max(m.descent, -TTF_FontDescent(font));
        }
    }
    return m;
}

int FontSet::DrawRun(const TextRun& run, int pixelSize, SDL_Color color, SDL_Surface* dst, int x, int baselineY) {
    Face face = run.face;
    // The emoji face bypasses Resolve, since a text font is no substitute for it; without its font
    // the run draws nothing and has no width.
    if (face != Face::Emoji && !Resolve(face)) return 0;
    TTF_Font* font = Font(face, pixelSize);
    if (!font || run.text.empty()) return 0;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), color);
    if (!glyphs) return 0;
    // Runs sit side by side on a transparent surface: copy, so edges keep their own alpha.
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
    int width = glyphs->w;
    if (face == Face::Emoji) {
        float scale = EmojiScale(pixelSize);
        // The ascent is scaled like the picture, so that the emoji's baseline meets that of the
        // text beside it.
        SDL_Rect to{x, baselineY - static_cast<int>(std::lround(TTF_FontAscent(font) * scale)),
                    std::max(1, static_cast<int>(std::lround(glyphs->w * scale))),
                    std::max(1, static_cast<int>(std::lround(glyphs->h * scale)))};
        // The stretch needs both surfaces in the same 32-bit format, hence the format taken from
        // glyphs.
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, glyphs->format->format);
        if (scaled && SDL_SoftStretchLinear(glyphs, nullptr, scaled, nullptr) == 0) {
            SDL_SetSurfaceBlendMode(scaled, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(scaled, nullptr, dst, &to);
        }
        if (scaled) SDL_FreeSurface(scaled);
        width = to.w;
    } else {
        SDL_Rect to{x, baselineY - TTF_FontAscent(font), glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, dst, &to);
    }
    SDL_FreeSurface(glyphs);
    return width;
}

}  // namespace platform
