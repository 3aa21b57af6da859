#pragma once
// Textures of pictures made at run time (downloaded tile pictures), one per picture object.
// A texture outlives its picture by a couple of seconds of frames, so that nothing keyed on
// the texture's address elsewhere (scaled copies) can mistake a new texture for it.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Picture.h"

namespace platform {

class PictureTextures {
public:
    explicit PictureTextures(SDL_Renderer* renderer) : ren(renderer) {}
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // Textures made in one frame upload at most this many bytes (one texture at least), so a
    // burst of arriving pictures never holds a frame; the rest wait for the next frames.
    static constexpr std::size_t UploadBytesPerFrame = 4u << 20;

    // Null when the picture cannot be made into a texture, or not in this frame's budget.
    SDL_Texture* Get(const std::shared_ptr<const engine::Picture>& picture, bool* opaque);
    // Starts a frame's upload budget.
    void BeginFrame();
    // A picture of the last frame waits for its texture: the next frame must be drawn.
    bool Pending() const { return pending; }
    // Frees textures whose pictures are gone.
    void EndFrame();
    std::size_t Size() const { return entries.size(); }

private:
    struct Entry {
        std::weak_ptr<const engine::Picture> picture;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };
    struct Retired {
        SDL_Texture* texture;
        std::uint64_t since;
    };
    void Retire(SDL_Texture* texture);
    SDL_Texture* Make(const engine::Picture& picture, bool* opaque);

    SDL_Renderer* ren;
    std::map<const engine::Picture*, Entry> entries;
    std::vector<Retired> retired;
    std::uint64_t frame = 1;
    std::size_t uploaded = 0;
    bool pending = false;
};

}  // namespace platform
