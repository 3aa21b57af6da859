/*
 * Shrinks a picture by averaging blocks of source pixels, taking one source row at a time. SizeFor
 * picks the target size; AddRow adds each row to per-column sums, and Flush turns these into one
 * output row. Rows must come top to bottom, with Finish called once at the end.
 */
#include "app/lobby/PictureScaler.h"

#include <algorithm>
#include <cmath>

void PictureScaler::SizeFor(int w, int h, const PictureBox& box, int* outW, int* outH) {
    *outW = w;
    *outH = h;
    if (w <= 0 || h <= 0 || box.width <= 0 || box.height <= 0) return;
    double sx = static_cast<double>(box.width) / w;
    double sy = static_cast<double>(box.height) / h;
    // Capped at 1, so pictures are never enlarged. For 400 x 200 in a 100 x 100 box the scales are
    // 0.25 and 0.5: cover takes 0.5 and gives 200 x 100, otherwise 0.25 gives 100 x 50.
    double s = std::min(1.0, box.cover ? std::max(sx, sy) : std::min(sx, sy));
    *outW = std::clamp(static_cast<int>(std::lround(w * s)), 1, w);
    *outH = std::clamp(static_cast<int>(std::lround(h * s)), 1, h);
}

PictureScaler::PictureScaler(int sourceW, int sourceH, int targetW, int targetH)
    : sw(sourceW), sh(sourceH), tw(std::clamp(targetW, 1, sourceW)), th(std::clamp(targetH, 1, sourceH)) {
    columnOf.resize(static_cast<std::size_t>(sw));
    // With sw = 5 and tw = 2, source columns 0 to 2 go to target 0, and 3 and 4 to target 1.
    for (int x = 0; x < sw; ++x) columnOf[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<std::int64_t>(x) * tw / sw);
    sums.assign(static_cast<std::size_t>(tw) * 4, 0);
    counts.assign(static_cast<std::size_t>(tw), 0);
    out = std::make_shared<engine::Picture>();
    out->width = tw;
    out->height = th;
    out->rgba.assign(static_cast<std::size_t>(tw) * th * 4, 0);
}

void PictureScaler::AddRow(const std::uint8_t* rgba) {
    if (sourceRow >= sh) return;
    int row = static_cast<int>(static_cast<std::int64_t>(sourceRow) * th / sh);
    // Rows map in rising order, so a new target row means the previous one is complete.
    if (row != targetRow) {
        Flush();
        targetRow = row;
    }
    for (int x = 0; x < sw; ++x) {
        const std::uint8_t* p = rgba + static_cast<std::size_t>(x) * 4;
        std::size_t c = static_cast<std::size_t>(columnOf[static_cast<std::size_t>(x)]);
        std::uint64_t a = p[3];
        std::uint64_t* s = &sums[c * 4];
        s[0] += a;
        s[1] += p[0] * a;
        s[2] += p[1] * a;
        s[3] += p[2] * a;
        ++counts[c];
    }
    ++sourceRow;
}

void PictureScaler::Flush() {
    std::uint8_t* dst = out->rgba.data() + static_cast<std::size_t>(targetRow) * tw * 4;
    for (std::size_t c = 0; c < static_cast<std::size_t>(tw); ++c) {
        std::uint64_t* s = &sums[c * 4];
        std::uint32_t n = counts[c];
        std::uint8_t* d = dst + c * 4;
        if (n > 0 && s[0] > 0) {
            // Colour weighted by alpha: transparent pixels lend no colour to their neighbours.
            d[0] = static_cast<std::uint8_t>((s[1] + s[0] / 2) / s[0]);
            d[1] = static_cast<std::uint8_t>((s[2] + s[0] / 2) / s[0]);
            d[2] = static_cast<std::uint8_t>((s[3] + s[0] / 2) / s[0]);
            // Alpha is averaged over all n pixels, rounded: one opaque and one clear pixel give
            // (255 + 1) / 2 = 128.
            d[3] = static_cast<std::uint8_t>((s[0] + n / 2) / n);
        }
        s[0] = s[1] = s[2] = s[3] = 0;
        counts[c] = 0;
    }
}

std::shared_ptr<engine::Picture> PictureScaler::Finish() {
    // AddRow flushes only when the target row changes, so the last one is still pending here.
    if (sourceRow > 0) Flush();
    return std::move(out);
}
