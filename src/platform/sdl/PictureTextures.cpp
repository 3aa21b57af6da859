/*
 * Uploads the RGBA pixels of run-time pictures as static textures on first request, and returns
 * the same texture for as long as the picture lives. BeginFrame opens the upload budget that Get
 * spends, and EndFrame advances the frame count and collects entries whose picture has expired.
 * Their textures pass through the retired list and are destroyed there some frames later.
 */
#include "platform/sdl/PictureTextures.h"

namespace platform {
namespace {

// Longer than scaled copies are kept unused.
constexpr std::uint64_t keepGoneFrames = 120;

}  // namespace

PictureTextures::~PictureTextures() {
    for (auto& [key, entry] : entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& r : retired) SDL_DestroyTexture(r.texture);
}

void PictureTextures::Retire(SDL_Texture* texture) {
    if (texture) retired.push_back({texture, frame});
}

SDL_Texture* PictureTextures::Get(const std::shared_ptr<const engine::Picture>& picture, bool* opaque) {
    *opaque = false;
    if (!picture || picture->width <= 0 || picture->height <= 0) return nullptr;
    auto it = entries.find(picture.get());
    // A new picture at the address of a freed one replaces its entry.
    if (it != entries.end() && !it->second.picture.expired()) {
        *opaque = it->second.opaque;
        return it->second.texture;
    }
    if (it != entries.end()) {
        Retire(it->second.texture);
        entries.erase(it);
    }
    std::size_t bytes = static_cast<std::size_t>(picture->width) * picture->height * 4;
    // The first upload of a frame passes whatever its size, so a picture larger than the budget
    // still gets its texture. A 1024 x 1024 picture takes 4194304 bytes, the whole budget, and the
    // next new one then gets null and sets pending.
    if (uploaded > 0 && uploaded + bytes > UploadBytesPerFrame) {
        pending = true;
        return nullptr;
    }
    uploaded += bytes;
    Entry e;
    e.picture = picture;
    e.texture = Make(*picture, &e.opaque);
    *opaque = e.opaque;
    // A null texture from Make is stored too, so a picture that failed is not tried again while it
    // lives.
    entries.emplace(picture.get(), e);
    return e.texture;
}

SDL_Texture* PictureTextures::Make(const engine::Picture& picture, bool* opaque) {
    std::size_t expected = static_cast<std::size_t>(picture.width) * picture.height * 4;
    if (picture.rgba.size() < expected) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(ren, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
    bool allOpaque = true;
    for (std::size_t i = 3; i < expected && allOpaque; i += 4) allOpaque = picture.rgba[i] == 0xFF;
    *opaque = allOpaque;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void PictureTextures::BeginFrame() {
    uploaded = 0;
    pending = false;
}

void PictureTextures::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.picture.expired()) {
            ++it;
            continue;
        }
        Retire(it->second.texture);
        it = entries.erase(it);
    }
    // A texture retired at frame 10 is kept through frame 130 and destroyed when the count reaches
    // 131.
    std::erase_if(retired, [this](const Retired& r) {
        if (frame - r.since <= keepGoneFrames) return false;
        SDL_DestroyTexture(r.texture);
        return true;
    });
}

}  // namespace platform
