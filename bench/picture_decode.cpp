// Decoding a published picture for a tile: the client's decoder, which reads the rows and
// scales them to the tile's box as they come (236 x 120, a product tile at a display scale
// of 1), against the raw library decoding the whole picture at full size, as a client that
// keeps full-size pixels would (libpng's simplified API; libjpeg-turbo without DCT scaling).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "RatioMain.h"
#include "app/lobby/PictureDecoder.h"
#include "support/PictureFiles.h"

namespace {

// Times two ways of turning the same encoded bytes into pixels, once for PNG and once for JPEG.
// Art makes the source picture, and a static string per format keeps its encoding, so both sides
// of a pair decode identical input. The raw side ends with a full-size RGBA buffer. main passes
// the benchmark names on in pairs, the client's decoder first.
const PictureBox tileBox{236, 120, true};

engine::Picture Art(int side) {
    engine::Picture p = support::TwoHalves(side, side);
    // Green becomes the pixel's index modulo 251. As 4096 = 16 * 251 + 80, each row of the large
    // picture starts 80 further on than the row above, so neighbouring rows differ.
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i + 1] = static_cast<std::uint8_t>(i / 4 % 251);
    return p;
}

const std::string& Png4096() {
    static const std::string bytes = support::PngBytes(Art(4096));
    return bytes;
}
const std::string& Jpeg2048() {
    static const std::string bytes = support::JpegBytes(Art(2048));
    return bytes;
}

std::vector<std::uint8_t> RawPng(const std::string& bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
    // Set after the header is read, which fills in a format of its own, and before PNG_IMAGE_SIZE,
    // which counts bytes by it: 4096 * 4096 * 4 = 67,108,864.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> out(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
    png_image_free(&image);
    return out;
}

std::vector<std::uint8_t> RawJpeg(const std::string& bytes) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header picks a default colour space, so this must follow it, and it must precede
    // jpeg_start_decompress, which works out the output size used below.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(info.output_width) * info.output_height * 4);
    while (info.output_scanline < info.output_height) {
        // output_scanline moves on as rows are read, so it gives both the loop's end and the row's
        // place in the buffer.
        JSAMPROW row = &out[static_cast<std::size_t>(info.output_scanline) * info.output_width * 4];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

void BM_DecodeScalePng4096(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PictureDecoder::Decode(Png4096(), tileBox));
}
void BM_RawDecodePng4096(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(RawPng(Png4096()));
}
void BM_DecodeScaleJpeg2048(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PictureDecoder::Decode(Jpeg2048(), tileBox));
}
void BM_RawDecodeJpeg2048(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(RawJpeg(Jpeg2048()));
}

BENCHMARK(BM_DecodeScalePng4096)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RawDecodePng4096)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DecodeScaleJpeg2048)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_RawDecodeJpeg2048)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

int main(int argc, char** argv) {
    // MinTime adds the min_time part to a benchmark's name, so a changed MinTime above must be
    // changed in these strings too.
    return benchratio::Main(argc, argv,
                            {{"BM_DecodeScalePng4096/min_time:2.000", "BM_RawDecodePng4096/min_time:2.000"},
                             {"BM_DecodeScaleJpeg2048/min_time:1.000", "BM_RawDecodeJpeg2048/min_time:1.000"}});
}
