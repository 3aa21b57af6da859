#pragma once
// Where the secure store's 32-byte key comes from. The desktop keeps it in a private file
// (FileKeyProvider); a phone would take it from its platform key store.
#include <cstddef>
#include <span>

namespace engine {

enum class KeyOrigin {
    Unavailable,  // no key can be had: the secure store stays closed
    Loaded,       // the key that encrypted the existing store
    Created,      // there was none: a fresh key, nothing encrypted with it yet
    Replaced,     // the old key was damaged and moved aside: a fresh key
};

class KeyProvider {
public:
    static constexpr std::size_t KeySize = 32;
    virtual ~KeyProvider() = default;
    // Fills key; a damaged key is moved aside (with a warning) and replaced, never reused.
    virtual KeyOrigin Provide(std::span<unsigned char, KeySize> key) = 0;
};

}  // namespace engine
