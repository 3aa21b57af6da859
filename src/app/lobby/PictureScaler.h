#pragma once
// Scales a picture down while it is decoded: rows arrive one by one, top to bottom, and each
// output pixel is the alpha-weighted mean of the source pixels it covers, so the full-size
// pixels are never held. Also the size rule that says how small a picture may become for the
// box it is drawn in.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Picture.h"

// The pixel box a picture is drawn in, and how it is fitted there. A side of 0 means no bound.
struct PictureBox {
    int width = 0;
    int height = 0;
    // Cover: the picture fills the box and may be cut at its edges (aspect-fill, or stretched);
    // otherwise it lies whole inside the box (aspect-fit).
    bool cover = true;
};

class PictureScaler {
public:
    // The size a source of w x h pixels is kept at for the box: never larger than the source,
    // aspect ratio kept, at least one pixel a side.
    static void SizeFor(int w, int h, const PictureBox& box, int* outW, int* outH);

    PictureScaler(int sourceW, int sourceH, int targetW, int targetH);
    // One source row of straight RGBA (sourceW pixels); rows in order.
    void AddRow(const std::uint8_t* rgba);
    // The picture once every source row has been added.
    std::shared_ptr<engine::Picture> Finish();

private:
    void Flush();

    int sw, sh, tw, th;
    int sourceRow = 0;
    int targetRow = 0;
    std::vector<int> columnOf;  // target column of each source column
    // Per target column: sums of alpha, of each colour times alpha, and the pixel count.
    std::vector<std::uint64_t> sums;
    std::vector<std::uint32_t> counts;
    std::shared_ptr<engine::Picture> out;
};
