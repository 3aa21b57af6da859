#pragma once
// Tile pictures for the catalogue, drawn in code so that every product and game has a distinct
// PNG without shipping art. Each is drawn once and then served from memory.
#include <map>
#include <mutex>
#include <string>

namespace services {

class PictureMaker {
public:
    static constexpr int kSize = 128;

    // PNG bytes for a key; the same key always gives the same picture.
    const std::string& Png(const std::string& key);

    static std::string Draw(const std::string& key);

private:
    std::mutex mutex;
    std::map<std::string, std::string> cache;
};

}  // namespace services
