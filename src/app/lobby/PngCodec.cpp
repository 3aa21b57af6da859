/*
 * Converts between PNG bytes and RGBA pixels of four bytes each. Decode reads the header, checks
 * the dimensions, and only then sizes the buffer and reads the pixels; Encode asks libpng for the
 * length first and then writes. Each call works on its own png_image, and libpng failures are
 * thrown, as Refused from Decode and as a plain runtime_error from Encode.
 */
#include "app/lobby/PngCodec.h"

#include <png.h>

#include <cstring>

namespace {

// The simplified API keeps its state in the image struct; free it on every exit.
struct ImageGuard {
    png_image& image;
    ~ImageGuard() { png_image_free(&image); }
};

}  // namespace

std::shared_ptr<engine::Picture> PngCodec::Decode(std::string_view bytes, int maxSide) {
    png_image image;
    // Clearing the struct leaves its internal pointer null, as libpng requires before the first
    // call, and lets the guard run even when reading never began.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{image};
    // The length test comes first, so png_sig_cmp does not read past an input shorter than the
    // 8-byte signature.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        throw Refused("not a PNG picture");
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw Refused(std::string("unreadable picture: ") + image.message);
    if (image.width == 0 || image.height == 0) throw Refused("empty picture");
    if (image.width > static_cast<png_uint_32>(maxSide) || image.height > static_cast<png_uint_32>(maxSide))
        throw Refused("picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                      " is larger than " + std::to_string(maxSide) + " x " + std::to_string(maxSide));
    // Set after the header read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
    // which depends on it. At the default limit, 4096 x 4096 x 4 makes 67108864 bytes.
    image.format = PNG_FORMAT_RGBA;
    auto picture = std::make_shared<engine::Picture>();
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, which is the layout PNG_IMAGE_SIZE
    // counted.
    if (!png_image_finish_read(&image, nullptr, picture->rgba.data(), 0, nullptr))
        throw Refused(std::string("damaged picture: ") + image.message);
    return picture;
}

std::string PngCodec::Encode(const engine::Picture& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    ImageGuard guard{image};
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes nothing and only stores the needed length in size; the
    // second call fills the buffer.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, picture.rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    out.resize(size);
    return out;
}
