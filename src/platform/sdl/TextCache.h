#pragma once
// Rendered label textures keyed by what changes their pixels. Entries not drawn for a while
// are dropped, so a counting label does not pile up one texture per value.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/Ui.h"

namespace platform {

class FontSet;

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

struct TextStyle {
    int pixelSize = 28;
    SDL_Color color{255, 255, 255, 255};  // alpha is applied when drawing
    int wrapWidth = 0;                    // pixels; 0 = one line per line break
    bool bold = false;
    engine::TextAlign align = engine::TextAlign::Center;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontSet& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for an empty text or when nothing can be drawn.
    const TextTexture* Get(std::string_view text, const TextStyle& style);
    // Ends a frame: drops textures unused for the last few frames.
    void EndFrame();
    std::size_t Size() const { return entries.size(); }

private:
    using Key = std::tuple<std::string, int, std::uint32_t, int, bool, int>;
    // Looked up without copying the text; only a miss stores it.
    using Probe = std::tuple<std::string_view, int, std::uint32_t, int, bool, int>;
    struct Entry {
        TextTexture tex;
        std::uint64_t lastUsed = 0;
    };
    TextTexture Build(const std::string& text, const TextStyle& style);

    SDL_Renderer* ren;
    FontSet& fonts;
    std::map<Key, Entry, std::less<>> entries;
    std::uint64_t frame = 0;
};

}  // namespace platform
