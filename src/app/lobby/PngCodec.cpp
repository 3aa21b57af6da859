/*
 * Turns an RGBA picture into PNG bytes in memory by calling libpng's writer twice, first for the
 * size and then for the data.
 */
#include "app/lobby/PngCodec.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace {

// The simplified API keeps its state in the image struct; free it on every exit.
struct ImageGuard {
    png_image& image;
    ~ImageGuard() { png_image_free(&image); }
};

}  // namespace

std::string PngCodec::Encode(const engine::Picture& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    ImageGuard guard{image};
    png_alloc_size_t size = 0;
    // With a null buffer libpng stores no data and only reports in size how many bytes the string
    // needs.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, picture.rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    // The second call sets size to the bytes really written, so the string ends there.
    out.resize(size);
    return out;
}
