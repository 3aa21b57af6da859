#pragma once
// What a frame would draw, without drawing it: one entry per draw call the painter would
// issue, with a digest of everything that decides its pixels and the window pixels it can
// touch. Two frames with equal lists look the same; where they differ is what must be redrawn.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

struct DrawOp {
    std::uint64_t digest = 0;
    SDL_Rect bounds{0, 0, 0, 0};  // window pixels, within the clip it was drawn under
};

using DrawOps = std::vector<DrawOp>;

// FNV-1a over the bytes of each value mixed in.
class DrawDigest {
public:
    template <class T>
    DrawDigest& Mix(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        return MixBytes(bytes, sizeof(T));
    }
    DrawDigest& MixBytes(const void* data, std::size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
        return *this;
    }
    std::uint64_t Value() const { return h; }

private:
    std::uint64_t h = 1469598103934665603ull;
};

}  // namespace platform
