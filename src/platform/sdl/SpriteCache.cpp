/*
 * Loads a sprite the first time it is asked for and keeps its texture until the cache is
 * destroyed. Get looks it up by asset root and name, and on a miss stores whatever Load returns,
 * including a null texture. The cache owns the textures, so the renderer has to outlive it.
 */
#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include "engine/Assets.h"
#include "engine/Log.h"

namespace platform {
namespace {

bool Opaque(SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        // Rows may be padded, so each one is found through the pitch in bytes, not the width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    // Alpha is the top byte: a pixel of 0x80FF0000 gives 0x80 and makes the sprite not opaque.
    return true;
}

}  // namespace

SpriteCache::~SpriteCache() {
    for (auto& [key, sprite] : textures)
        if (sprite.texture) SDL_DestroyTexture(sprite.texture);
}

const SpriteTexture& SpriteCache::Get(const engine::Assets& assets, const std::string& name) {
    // The views are used only for this lookup; a new entry gets its own copies. The returned
    // reference stays valid because map entries do not move and none are erased.
    std::tuple<std::string_view, std::string_view> probe{assets.Root(), name};
    if (auto it = textures.find(probe); it != textures.end()) return it->second;
    SpriteTexture loaded = Load(name, assets.SpritePath(name));
    return textures.emplace(std::tuple<std::string, std::string>{assets.Root(), name}, loaded).first->second;
}

SpriteTexture SpriteCache::Load(const std::string& name, const std::string& path) {
    SDL_Surface* file = IMG_Load(path.c_str());
    // Converted whatever the file's format, because Opaque reads 32-bit pixels with alpha on top.
    SDL_Surface* argb = file ? SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SpriteTexture sprite;
    if (argb) sprite.texture = SDL_CreateTextureFromSurface(ren, argb);
    if (!sprite.texture) {
        engine::Log::Error("Sprite missing: \"" + name + "\" (" + path + "): " + IMG_GetError());
    } else {
        sprite.opaque = Opaque(argb);
        SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    }
    if (argb) SDL_FreeSurface(argb);
    if (file) SDL_FreeSurface(file);
    return sprite;
}

}  // namespace platform
