// The picture cache's index file, "imageCache.json", read back from the device's data
// directory (damaged by a crash, a full disk or another program).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <string>

#include "FuzzCheck.h"
#include "app/lobby/ImageCacheFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> index;
    try {
        index = ImageCacheFiles::ParseIndex(text);
    } catch (const std::exception&) {
        return 0;  // refused with a reason: the cache starts empty
    }
    // What is saved is read back unchanged.
    std::map<std::string, std::string> again;
    try {
        again = ImageCacheFiles::ParseIndex(ImageCacheFiles::IndexText(index));
    } catch (const std::exception&) {
        FUZZ_CHECK(!"a saved index is refused");
    }
    FUZZ_CHECK(again == index);
    // Whatever a key holds, its picture file stays a plain name inside the cache directory.
    for (const auto& [key, url] : index) {
        std::string name = ImageCacheFiles::PictureFileName(key);
        FUZZ_CHECK(name.size() == 36);
        for (std::size_t i = 0; i < 32; ++i) FUZZ_CHECK((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'A' && name[i] <= 'F'));
    }
    return 0;
}
