#pragma once
// Copies of sprite textures at the pixel size they are drawn at, for the software renderer:
// it otherwise rescales (and allocates for) every scaled sprite on every frame, while most
// sprites keep their size from frame to frame. A copy is made the second frame in a row a
// size is asked for, so an object that changes size each frame is not copied each frame;
// copies not used for a while are dropped.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace platform {

class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer* renderer) : ren(renderer) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The whole texture at w x h pixels, or null when it should be drawn scaled this time.
    // Making a copy switches the render target, which SDL resets the clip of: *made tells
    // the caller to set its clip again.
    SDL_Texture* Get(SDL_Texture* texture, int w, int h, bool* made);
    void EndFrame();
    std::size_t Size() const { return entries.size(); }

private:
    using Key = std::tuple<SDL_Texture*, int, int>;
    struct Entry {
        SDL_Texture* copy = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* Make(SDL_Texture* texture, int w, int h);

    SDL_Renderer* ren;
    std::map<Key, Entry> entries;
    std::uint64_t frame = 1;
};

}  // namespace platform
