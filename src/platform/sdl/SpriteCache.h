#pragma once
// Sprite textures by asset root and name. A file that cannot be loaded is reported once and
// then drawn as a plain rectangle, without touching the disk again every frame. Each sprite
// is checked once for transparency: opaque ones can be copied without blending.
#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {
class Assets;
}

namespace platform {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;  // null when missing or unreadable
    bool opaque = false;             // every pixel fully opaque
};

class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : ren(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    const SpriteTexture& Get(const engine::Assets& assets, const std::string& name);

private:
    SpriteTexture Load(const std::string& name, const std::string& path);

    SDL_Renderer* ren;
    // Looked up without building the path; only a miss does.
    std::map<std::tuple<std::string, std::string>, SpriteTexture, std::less<>> textures;
};

}  // namespace platform
