#pragma once
// Sprite textures by file. A file that cannot be loaded is reported once and then drawn as a
// plain rectangle, without touching the disk again every frame.
#include <SDL.h>

#include <map>
#include <string>

namespace platform {

class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : ren(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Null when the sprite is missing or unreadable.
    SDL_Texture* Get(const std::string& name, const std::string& path);

private:
    SDL_Renderer* ren;
    std::map<std::string, SDL_Texture*> textures;
};

}  // namespace platform
