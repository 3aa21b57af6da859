// JPEG through libjpeg-turbo: its DCT scaling (M/8) decodes close to the wanted size at a
// fraction of the work, and rows are read one at a time into the scaler.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>
#include <vector>

#include "app/lobby/PictureDecoder.h"

namespace picture_formats {
namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 32] = "damaged picture";
    bool truncated = false;
};

void OnError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    std::snprintf(err->message, sizeof err->message, "damaged picture: %s", text);
    std::longjmp(err->jump, 1);
}

// libjpeg pads a cut-off file with grey and only warns; a picture half grey is no picture.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<ErrorManager*>(info->err)->truncated = true;
}

struct Decompress {
    jpeg_decompress_struct info{};
    ErrorManager err{};
    bool created = false;
    ~Decompress() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

// Only plain locals between setjmp and the library calls that may jump back to it.
bool ReadHeader(Decompress& d, std::string_view bytes) {
    if (setjmp(d.err.jump)) return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.info, TRUE);
    return true;
}

bool Start(Decompress& d) {
    if (setjmp(d.err.jump)) return false;
    jpeg_start_decompress(&d.info);
    return true;
}

bool ReadRow(Decompress& d, JSAMPROW row) {
    if (setjmp(d.err.jump)) return false;
    return jpeg_read_scanlines(&d.info, &row, 1) == 1;
}

// Adobe's CMYK files store the inks inverted; each channel times black gives the colour.
void CmykToRgba(const std::uint8_t* in, std::uint8_t* out, int n) {
    for (int i = 0; i < n; ++i, in += 4, out += 4) {
        int k = in[3];
        out[0] = static_cast<std::uint8_t>(in[0] * k / 255);
        out[1] = static_cast<std::uint8_t>(in[1] * k / 255);
        out[2] = static_cast<std::uint8_t>(in[2] * k / 255);
        out[3] = 0xFF;
    }
}

}  // namespace

std::shared_ptr<engine::Picture> DecodeJpeg(std::string_view bytes, const PictureBox& box) {
    Decompress d;
    d.info.err = jpeg_std_error(&d.err.pub);
    d.err.pub.error_exit = OnError;
    d.err.pub.emit_message = OnMessage;
    if (!ReadHeader(d, bytes)) throw PictureDecoder::Refused(std::string("unreadable picture: ") + d.err.message);
    long long w = d.info.image_width, h = d.info.image_height;
    PictureDecoder::CheckSize(w, h);
    int tw = 0, th = 0;
    PictureScaler::SizeFor(static_cast<int>(w), static_cast<int>(h), box, &tw, &th);
    // The smallest M/8 whose output is still at least the wanted size.
    unsigned int m = 1;
    while (m < 8 && ((w * m + 7) / 8 < tw || (h * m + 7) / 8 < th)) ++m;
    d.info.scale_num = m;
    d.info.scale_denom = 8;
    bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    if (!Start(d)) throw PictureDecoder::Refused(d.err.message);
    int ow = static_cast<int>(d.info.output_width), oh = static_cast<int>(d.info.output_height);
    if (ow <= 0 || oh <= 0 || d.info.output_components != 4) throw PictureDecoder::Refused("unsupported JPEG colours");
    PictureScaler scaler(ow, oh, tw, th);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(ow) * 4), rgba(cmyk ? row.size() : 0);
    for (int y = 0; y < oh; ++y) {
        if (!ReadRow(d, row.data())) throw PictureDecoder::Refused(d.err.message);
        if (cmyk) CmykToRgba(row.data(), rgba.data(), ow);
        scaler.AddRow(cmyk ? rgba.data() : row.data());
    }
    if (d.err.truncated) throw PictureDecoder::Refused("damaged picture: the file ends early");
    // The rest of the file (markers after the scan) is not needed.
    return scaler.Finish();
}

}  // namespace picture_formats
