#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include "engine/Log.h"

namespace platform {

SpriteCache::~SpriteCache() {
    for (auto& [path, texture] : textures)
        if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* SpriteCache::Get(const std::string& name, const std::string& path) {
    if (auto it = textures.find(path); it != textures.end()) return it->second;
    SDL_Texture* texture = IMG_LoadTexture(ren, path.c_str());
    if (!texture)
        engine::Log::Error("Sprite missing: \"" + name + "\" (" + path + "): " + IMG_GetError());
    else
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures[path] = texture;
    return texture;
}

}  // namespace platform
