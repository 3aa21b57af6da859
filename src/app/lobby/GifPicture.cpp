// GIF through giflib: the first frame only (an animation's later frames are not shown on a
// tile), placed on the file's logical screen; pixels it leaves out are transparent.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/lobby/PictureDecoder.h"

namespace picture_formats {
namespace {

// giflib reads through this cursor. `bytes` is only a view, so the caller's buffer must outlive
// the decode, and `at` stays within its size because ReadBytes caps every step.
struct Source {
    std::string_view bytes;
    std::size_t at = 0;
};

// giflib calls this back for input, with UserData set to the Source passed to DGifOpen. Near the
// end it returns a short count: with 10 bytes left and n = 255 it copies 10, and the next call
// returns 0.
int ReadBytes(GifFileType* gif, GifByteType* out, int n) {
    auto* src = static_cast<Source*>(gif->UserData);
    std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(n), src->bytes.size() - src->at);
    std::memcpy(out, src->bytes.data() + src->at, take);
    src->at += take;
    return static_cast<int>(take);
}

// giflib names only the errors it knows; any other code is said as a number.
std::string ErrorText(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "error " + std::to_string(code);
}

// Owns the giflib handle, so every throw out of DecodeGif still closes it. Fail reads gif->Error
// and therefore needs an open handle; DecodeGif tests for null before anything can call it.
struct GifFile {
    GifFileType* gif = nullptr;
    ~GifFile() {
        int error = 0;
        if (gif) DGifCloseFile(gif, &error);
    }
    [[noreturn]] void Fail() const {
        throw PictureDecoder::Refused("damaged picture: " + ErrorText(gif->Error));
    }
};

// The frame's indices in display order: an interlaced frame stores its rows in four passes.
std::vector<GifByteType> ReadFrame(GifFile& file, int w, int h, bool interlaced) {
    std::vector<GifByteType> pixels(static_cast<std::size_t>(w) * h);
    auto line = [&](int y) {
        if (DGifGetLine(file.gif, pixels.data() + static_cast<std::size_t>(y) * w, w) == GIF_ERROR) file.Fail();
    };
    if (!interlaced) {
        for (int y = 0; y < h; ++y) line(y);
        return pixels;
    }
    // giflib hands over rows in file order, so each is written to its display position. With h =
    // 10 the passes fill rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < h; y += step[pass]) line(y);
    return pixels;
}

}  // namespace

// Walks the records up to the first image, then builds each row of the logical screen as RGBA and
// feeds it to the scaler, so only the frame's one-byte indices are held in full.
std::shared_ptr<engine::Picture> DecodeGif(std::string_view bytes, const PictureBox& box) {
    // Declared before `file` so that it is destroyed after it: giflib keeps a pointer to this
    // object until the handle is closed.
    Source source{bytes, 0};
    int error = 0;
    GifFile file;
    file.gif = DGifOpen(&source, ReadBytes, &error);
    if (!file.gif) throw PictureDecoder::Refused("unreadable picture: " + ErrorText(error));
    int sw = file.gif->SWidth, sh = file.gif->SHeight;
    PictureDecoder::CheckSize(sw, sh);
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(file.gif, &record) == GIF_ERROR) file.Fail();
        if (record == TERMINATE_RECORD_TYPE) throw PictureDecoder::Refused("damaged picture: no frame");
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(file.gif, &code, &ext) == GIF_ERROR) file.Fail();
            GraphicsControlBlock gcb;
            // ext[0] holds the block's byte count and the data starts at ext + 1. If several
            // control blocks come before the frame, the last one read decides the transparent
            // index.
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK)
                transparent = gcb.TransparentColor;
            // The remaining sub-blocks must be read until giflib returns null, or the next record
            // type would be read from inside this extension.
            while (ext)
                if (DGifGetExtensionNext(file.gif, &ext) == GIF_ERROR) file.Fail();
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(file.gif) == GIF_ERROR) file.Fail();
        const GifImageDesc& frame = file.gif->Image;
        // The frame has its own size, separate from the screen's, and ReadFrame allocates by it,
        // so it needs its own check.
        PictureDecoder::CheckSize(frame.Width, frame.Height);
        // A frame's own colour table takes precedence over the file's shared one.
        const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : file.gif->SColorMap;
        if (!colours) throw PictureDecoder::Refused("damaged picture: no colour table");
        std::vector<GifByteType> pixels = ReadFrame(file, frame.Width, frame.Height, frame.Interlace);

        int tw = 0, th = 0;
        PictureScaler::SizeFor(sw, sh, box, &tw, &th);
        PictureScaler scaler(sw, sh, tw, th);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(sw) * 4);
        for (int y = 0; y < sh; ++y) {
            // Cleared for every row; otherwise pixels the frame skips would show the row before.
            std::fill(row.begin(), row.end(), 0);
            int fy = y - frame.Top;
            if (fy >= 0 && fy < frame.Height) {
                for (int fx = 0; fx < frame.Width; ++fx) {
                    int x = frame.Left + fx;
                    // A frame may stick out of the screen. With Left = 5 and sw = 12, columns from
                    // fx = 7 on are dropped.
                    if (x < 0 || x >= sw) continue;
                    int index = pixels[static_cast<std::size_t>(fy) * frame.Width + fx];
                    // NO_TRANSPARENT_COLOR is -1, which no byte index equals, so without a
                    // transparent colour nothing is skipped here. An index past the table's end is
                    // left transparent instead of reading beyond it.
                    if (index == transparent || index >= colours->ColorCount) continue;
                    std::uint8_t* p = &row[static_cast<std::size_t>(x) * 4];
                    p[0] = colours->Colors[index].Red;
                    p[1] = colours->Colors[index].Green;
                    p[2] = colours->Colors[index].Blue;
                    p[3] = 0xFF;
                }
            }
            scaler.AddRow(row.data());
        }
        return scaler.Finish();
    }
}

}  // namespace picture_formats
