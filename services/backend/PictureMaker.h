#pragma once
// Tile pictures for the catalogue, drawn in code so that every product and game has a distinct
// PNG without shipping art. Each is drawn once and then served from memory.
#include <map>
#include <mutex>
#include <cstdint>
#include <string>
#include <vector>

namespace services {

class PictureMaker {
public:
    // Square pictures of a few sizes, as real providers send: each key keeps its size.
    static int SizeFor(const std::string& key);

    // PNG bytes for a key; the same key always gives the same picture.
    const std::string& Png(const std::string& key);

    static std::string Draw(const std::string& key);

private:
    static std::string EncodeRgb(const std::vector<std::uint8_t>& pixels, int size);

    std::mutex mutex;
    std::map<std::string, std::string> cache;
};

}  // namespace services
