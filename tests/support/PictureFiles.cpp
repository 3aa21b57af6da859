/*
 * Builds test pictures in memory and encodes them as PNG, JPEG, WebP or GIF, returning the file's
 * bytes in a string. PNG goes through the application's own PngCodec, the others straight through
 * libjpeg, libwebp and giflib. Pictures are packed RGBA rows, width * 4 bytes apart, top row
 * first, and the encoders and PixelAt rely on that layout. JPEG and WebP output arrives in library
 * memory, which is copied and then released.
 */
#include "support/PictureFiles.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include "app/lobby/PngCodec.h"

namespace support {

// With an odd width the extra column goes to the right: for w = 5 the columns 0 and 1 are left, 2
// to 4 right.
engine::Picture TwoHalves(int w, int h, Rgba left, Rgba right) {
    engine::Picture p;
    p.width = w;
    p.height = h;
    p.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = x < w / 2 ? left : right;
            std::uint8_t* d = &p.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
        }
    return p;
}

// x and y must lie inside the picture; there is no check here.
Rgba PixelAt(const engine::Picture& picture, int x, int y) {
    const std::uint8_t* d = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    return {d[0], d[1], d[2], d[3]};
}

// The channels are promoted to int before the subtraction, so 30 - 40 gives -10 and not a wrapped
// byte. The bound is inclusive and alpha counts too.
bool Near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string PngBytes(const engine::Picture& picture) { return PngCodec::Encode(picture); }

std::string JpegBytes(const engine::Picture& picture, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    // The error handler must be in place before the compressor is created, which may already
    // report through it. The standard handler ends the process on a fatal error.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, the library allocates with malloc and grows it as needed; out
    // and size are final after jpeg_finish_compress.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 4;
    // A libjpeg-turbo colour space that takes four-byte pixels and ignores alpha, so transparency
    // is lost.
    info.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on the input colour space and also set a quality, so this call belongs
    // between those two settings.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(&picture.rgba[static_cast<std::size_t>(info.next_scanline) * picture.width * 4]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}

// Lossless keeps visible pixels exactly, but by the library's default it may change the colour
// under alpha 0. A size of 0 is how both encoders report failure.
std::string WebpBytes(const engine::Picture& picture, bool lossless) {
    std::uint8_t* out = nullptr;
    std::size_t size = lossless ? WebPEncodeLosslessRGBA(picture.rgba.data(), picture.width, picture.height,
                                                         picture.width * 4, &out)
                                : WebPEncodeRGBA(picture.rgba.data(), picture.width, picture.height,
                                                 picture.width * 4, 90, &out);
    if (size == 0) throw std::runtime_error("WebP encoding failed");
    std::string bytes(reinterpret_cast<char*>(out), size);
    WebPFree(out);
    return bytes;
}

std::string WebpAnimationBytes(const engine::Picture& first, const engine::Picture& second) {
    WebPAnimEncoderOptions options;
    WebPAnimEncoderOptionsInit(&options);
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(first.width, first.height, &options);
    if (!encoder) throw std::runtime_error("WebP animation encoder unavailable");
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    int at = 0;
    for (const engine::Picture* frame : {&first, &second}) {
        WebPPicture picture;
        WebPPictureInit(&picture);
        // Must be set before the import, so that the pixels are stored as ARGB; otherwise they
        // would become YUV and lose colour detail.
        picture.use_argb = 1;
        picture.width = frame->width;
        picture.height = frame->height;
        WebPPictureImportRGBA(&picture, frame->rgba.data(), frame->width * 4);
        WebPAnimEncoderAdd(encoder, &picture, at, &config);
        WebPPictureFree(&picture);
        at += 100;
    }
    // The null frame marks the end. The frames start at 0 and 100 ms and the end is 200, so the
    // second one also lasts 100 ms.
    WebPAnimEncoderAdd(encoder, nullptr, at, nullptr);
    WebPData data;
    WebPDataInit(&data);
    WebPAnimEncoderAssemble(encoder, &data);
    std::string bytes(reinterpret_cast<const char*>(data.bytes), data.size);
    WebPDataClear(&data);
    WebPAnimEncoderDelete(encoder);
    // Checked after the encoder and its data are released, so the throw leaks neither.
    if (bytes.empty()) throw std::runtime_error("WebP animation encoding failed");
    return bytes;
}

namespace {

// The output callback of giflib: UserData is the string handed to EGifOpen, and returning less
// than n would count as a write error.
int Append(GifFileType* gif, const GifByteType* data, int n) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
    return n;
}

// Outside the cube, whose indices run from 0 to 215, so no opaque colour can land on it.
constexpr int transparentIndex = 255;

// Rounds each channel to one of six levels, 51 apart. patternLeft (220, 30, 30) gives levels 4, 1,
// 1 and index 4 * 36 + 6 + 1 = 151, shown as (204, 51, 51). A channel can be off by up to 25, so
// comparisons need a wider tolerance than the default of Near. Any alpha above 0 becomes opaque.
GifByteType CubeIndex(const std::uint8_t* p) {
    if (p[3] == 0) return transparentIndex;
    auto level = [](std::uint8_t v) { return (v * 5 + 127) / 255; };
    return static_cast<GifByteType>(level(p[0]) * 36 + level(p[1]) * 6 + level(p[2]));
}

// The control extension applies to the image that follows it, so it is written first. The delay is
// in hundredths of a second, and since the earlier frame is not disposed of, it shows through the
// transparent pixels of the next.
void PutFrame(GifFileType* gif, const engine::Picture& picture) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.DelayTime = 10;
    gcb.TransparentColor = transparentIndex;
    GifByteType ext[4];
    std::size_t len = EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext);
    EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr);
    std::vector<GifByteType> line(static_cast<std::size_t>(picture.width));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            line[static_cast<std::size_t>(x)] = CubeIndex(&picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4]);
        EGifPutLine(gif, line.data(), picture.width);
    }
}

}  // namespace

std::string GifBytes(const engine::Picture& first, const engine::Picture* second) {
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Append, &error);
    if (!gif) throw std::runtime_error("GIF encoder unavailable");
    EGifSetGifVersion(gif, true);
    std::vector<GifColorType> colours(256);
    // The inverse of CubeIndex: 151 gives 4, 1, 1 and so (204, 51, 51). Entries 216 to 255 stay
    // black.
    for (int i = 0; i < 216; ++i)
        colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(i / 36 * 51),
                                                static_cast<GifByteType>(i / 6 % 6 * 51),
                                                static_cast<GifByteType>(i % 6 * 51)};
    // giflib wants a power of two here, hence 256 entries for 216 colours. The screen descriptor
    // takes its own copy, so the map is freed below.
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    EGifPutScreenDesc(gif, first.width, first.height, 8, 0, map);
    PutFrame(gif, first);
    if (second) PutFrame(gif, *second);
    GifFreeMapObject(map);
    // Closing writes the GIF trailer into bytes and frees gif, so it has to come before the
    // return.
    EGifCloseFile(gif, &error);
    return bytes;
}

}  // namespace support
