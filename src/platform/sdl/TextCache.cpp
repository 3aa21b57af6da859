/*
 * Turns text into textures and keeps them for reuse. Get finds an entry by text and style or has
 * Build lay out and draw a new one, and stamps it with the current frame number. EndFrame advances
 * that number and destroys entries whose stamp is too old, so it must be called once per frame,
 * and a pointer from Get should not be kept beyond it.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <vector>

#include "platform/sdl/FontSet.h"
#include "platform/sdl/TextLayout.h"

namespace platform {
namespace {

constexpr std::uint64_t keepFrames = 60;

// Alpha is left out, so a fading label keeps one texture. Red 255, green 128, blue 0 packs to
// 0xFF8000.
std::uint32_t Pack(SDL_Color c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fontSet) : ren(renderer), fonts(fontSet) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries)
        if (entry.tex.texture) SDL_DestroyTexture(entry.tex.texture);
}

const TextTexture* TextCache::Get(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return nullptr;
    // Must list the same fields in the same order as the key below, or lookups would miss entries
    // already stored.
    Probe probe{text, style.pixelSize, Pack(style.color), style.wrapWidth, style.bold, static_cast<int>(style.align)};
    auto it = entries.find(probe);
    if (it == entries.end()) {
        std::string owned(text);
        Key key{owned, style.pixelSize, Pack(style.color), style.wrapWidth, style.bold, static_cast<int>(style.align)};
        // A failed build is stored too: it yields null without another attempt until the entry has
        // gone unused long enough to be dropped.
        it = entries.emplace(std::move(key), Entry{Build(owned, style), frame}).first;
    }
    it->second.lastUsed = frame;
    return it->second.tex.texture ? &it->second.tex : nullptr;
}

void TextCache::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        // An entry last used in frame 100 is kept while the counter is at most 160 and dropped
        // when it reaches 161.
        if (frame - it->second.lastUsed <= keepFrames) {
            ++it;
            continue;
        }
        if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
        it = entries.erase(it);
    }
}

TextTexture TextCache::Build(const std::string& text, const TextStyle& style) {
    struct Line {
        std::vector<TextRun> runs;
        LineMetrics metrics;
        int width = 0;
    };
    auto measure = [&](const std::string& s) { return fonts.Width(s, style.pixelSize, style.bold); };
    std::vector<Line> lines;
    int surfaceW = 0, surfaceH = 0;
    // Wrapping measures with the same size and weight as the drawing, so the lines break where the
    // drawn text needs it.
    for (auto& content : TextLayout::Lines(text, style.wrapWidth, measure)) {
        Line line;
        line.runs = fonts.SplitRuns(content, style.bold);
        line.metrics = fonts.Metrics(line.runs, style.pixelSize);
        for (const auto& run : line.runs) line.width += fonts.RunWidth(run, style.pixelSize);
        // The surface is as wide as the widest line and as high as all lines together.
        surfaceW = std::max(surfaceW, line.width);
        surfaceH += line.metrics.Height();
        lines.push_back(std::move(line));
    }
    if (surfaceW <= 0 || surfaceH <= 0) return {};
    // SDL hands out the pixels zeroed, so whatever the glyphs leave uncovered stays transparent.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, surfaceW, surfaceH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return {};
    SDL_Color opaque = style.color;
    opaque.a = 255;
    int y = 0;
    for (const auto& line : lines) {
        int x = 0;
        // In a surface 80 wide, a line of 50 starts at 15 when centred and at 30 when aligned
        // right.
        if (style.align == engine::TextAlign::Center) x = (surfaceW - line.width) / 2;
        if (style.align == engine::TextAlign::Right) x = surfaceW - line.width;
        // Runs of one line share a baseline, the line's ascent below its top, even when their
        // fonts differ. Each call returns how far to move on for the next run.
        for (const auto& run : line.runs) x += fonts.DrawRun(run, style.pixelSize, opaque, surface, x, y + line.metrics.ascent);
        y += line.metrics.Height();
    }
    TextTexture out{SDL_CreateTextureFromSurface(ren, surface), surfaceW, surfaceH};
    SDL_FreeSurface(surface);
    if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    return out;
}

}  // namespace platform
