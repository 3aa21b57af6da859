// PNG through libpng's row interface: each row is turned into 8-bit RGBA by libpng's own
// transformations and handed to the scaler. Interlaced files need all their passes before a
// row is whole, so they alone are read whole (rare for published art).
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/lobby/PictureDecoder.h"

namespace picture_formats {
namespace {

struct Source {
    std::string_view bytes;
    std::size_t at = 0;
};

// The text that outlives a jump out of libpng: OnError fills it, and DecodePng reads it when a
// step returns false. The default stands when a step fails without a libpng error. The prefix of
// 17 characters plus at most 160 of the message fits the 200 bytes.
struct Failure {
    char message[200] = "damaged picture";
};

// Compares n with the bytes left, not at + n with the size, so a huge n cannot overflow the sum;
// at never passes the end, so the subtraction cannot wrap.
void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<Source*>(png_get_io_ptr(png));
    if (src->bytes.size() - src->at < n) png_error(png, "truncated picture");
    std::memcpy(out, src->bytes.data() + src->at, n);
    src->at += n;
}

// libpng requires that an error handler does not return. The jump lands in whichever of
// ReadHeader, SetRgba or ReadRow set the jump point last, and that one returns false.
void OnError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "damaged picture: %.160s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Frees both libpng structs on return and on throw. A null png is accepted, so a failed creation
// needs no case of its own.
struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Only plain locals between setjmp and the library calls that may jump back to it.
bool ReadHeader(png_structp png, png_infop info, png_uint_32* w, png_uint_32* h, int* interlaced) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    *w = png_get_image_width(png, info);
    *h = png_get_image_height(png, info);
    *interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    return true;
}

// Also returns false, without a libpng error, when a row would not be exactly four bytes per
// pixel, since the row buffers and the scaler count on that: 100 pixels must give 400 bytes.
bool SetRgba(png_structp png, png_infop info, int* passes) {
    if (setjmp(png_jmpbuf(png))) return false;
    *passes = png_set_interlace_handling(png);
    png_set_expand(png);  // palette, low-bit grey and tRNS to full channels with alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds an opaque alpha byte only to pixels that still have none after the expansion above.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Makes the info struct describe the transformed rows; without it the row size below would be
    // that of the file's own format.
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == static_cast<png_size_t>(png_get_image_width(png, info)) * 4;
}

// Sets the jump point anew for each row, because jumping into a function that has already returned
// is undefined.
bool ReadRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, row, nullptr);
    return true;
}

}  // namespace

std::shared_ptr<engine::Picture> DecodePng(std::string_view bytes, const PictureBox& box) {
    Failure failure;
    Source source{bytes, 0};
    ReadState state;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    if (!state.png) throw PictureDecoder::Refused("out of memory");
    state.info = png_create_info_struct(state.png);
    if (!state.info) throw PictureDecoder::Refused("out of memory");
    png_set_read_fn(state.png, &source, ReadBytes);
    png_uint_32 w = 0, h = 0;
    int interlaced = 0;
    if (!ReadHeader(state.png, state.info, &w, &h, &interlaced))
        throw PictureDecoder::Refused(std::string("unreadable picture: ") + failure.message);
    // The size is checked before it is cast to int and before any pixel buffer is sized from it.
    PictureDecoder::CheckSize(w, h);
    int passes = 1;
    if (!SetRgba(state.png, state.info, &passes)) throw PictureDecoder::Refused(failure.message);

    int tw = 0, th = 0;
    PictureScaler::SizeFor(static_cast<int>(w), static_cast<int>(h), box, &tw, &th);
    PictureScaler scaler(static_cast<int>(w), static_cast<int>(h), tw, th);
    if (!interlaced) {
        std::vector<png_byte> row(static_cast<std::size_t>(w) * 4);
        for (png_uint_32 y = 0; y < h; ++y) {
            if (!ReadRow(state.png, row.data())) throw PictureDecoder::Refused(failure.message);
            scaler.AddRow(row.data());
        }
        return scaler.Finish();
    }
    // Each pass goes over all rows again and fills in more pixels of the same buffer, so the rows
    // must keep their contents between passes. Only after the last pass do they go to the scaler,
    // top to bottom.
    std::vector<png_byte> whole(static_cast<std::size_t>(w) * h * 4);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y)
            if (!ReadRow(state.png, whole.data() + static_cast<std::size_t>(y) * w * 4))
                throw PictureDecoder::Refused(failure.message);
    for (png_uint_32 y = 0; y < h; ++y) scaler.AddRow(whole.data() + static_cast<std::size_t>(y) * w * 4);
    return scaler.Finish();
}

}  // namespace picture_formats
