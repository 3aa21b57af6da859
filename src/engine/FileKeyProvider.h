#pragma once
// The desktop's key provider: the key in a file only the user can read, written atomically
// so that a crash leaves either no key or a whole one.
#include <string>

#include "engine/KeyProvider.h"

namespace engine {

class FileKeyProvider : public KeyProvider {
public:
    explicit FileKeyProvider(std::string keyPath) : path(std::move(keyPath)) {}
    KeyOrigin Provide(std::span<unsigned char, KeySize> key) override;

private:
    enum class ReadResult { Missing, Damaged, Ok };
    ReadResult Read(std::span<unsigned char, KeySize> key) const;
    bool Create(std::span<unsigned char, KeySize> key) const;
    std::string path;
};

}  // namespace engine
