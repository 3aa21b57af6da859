/*
 * Keeps render-target copies of textures, keyed by the source's address and the wanted width and
 * height. Get notes the frame of each request and calls Make only for a key that was asked for
 * shortly before; until then it returns null. EndFrame advances the frame counter and drops idle
 * entries, so it runs once per frame.
 */
#include "platform/sdl/ScaledCopies.h"

namespace platform {
namespace {

constexpr std::uint64_t keepFrames = 60;
// Larger than any window this client opens; a bigger request is drawn scaled.
constexpr int maxSide = 4096;

}  // namespace

ScaledCopies::~ScaledCopies() {
    for (auto& [key, entry] : entries)
        if (entry.copy) SDL_DestroyTexture(entry.copy);
}

SDL_Texture* ScaledCopies::Get(SDL_Texture* texture, int w, int h, bool* made) {
    *made = false;
    if (!texture || w <= 0 || h <= 0 || w > maxSide || h > maxSide) return nullptr;
    auto [it, added] = entries.try_emplace(Key{texture, w, h});
    Entry& e = it->second;
    // A key last used in frame 7 gets its copy in frame 8 (7 + 1 >= 8), but in frame 9 it starts
    // waiting again. A second request within one frame also counts.
    bool again = !added && e.lastUsed + 1 >= frame;
    e.lastUsed = frame;
    if (!e.copy && again) {
        e.copy = Make(texture, w, h);
        *made = true;
    }
    return e.copy;
}

void ScaledCopies::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed <= keepFrames) {
            ++it;
            continue;
        }
        if (it->second.copy) SDL_DestroyTexture(it->second.copy);
        it = entries.erase(it);
    }
}

SDL_Texture* ScaledCopies::Make(SDL_Texture* texture, int w, int h) {
    // The source texture is shared with ordinary draws, so its blend mode and modulation are saved
    // here and put back after the copy, whether or not it worked.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_Texture* copy = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(ren);
    // The pixels themselves, alpha included: no blending and no tint in the copy.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    bool made = SDL_SetRenderTarget(ren, copy) == 0 && SDL_RenderCopy(ren, texture, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(ren, target);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!made) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, blend);
    return copy;
}

}  // namespace platform
