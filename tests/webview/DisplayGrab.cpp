/*
 * Copies a rectangle of the X root window into packed pixels, and writes such pixels to an image
 * file on request. Each grab opens and closes its own display connection, and a failed one returns
 * a picture of size zero.
 */
#include "DisplayGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

DisplayPixels GrabDisplay(int x, int y, int w, int h) {
    DisplayPixels out;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return out;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image) {
        out.width = w;
        out.height = h;
        out.rgb.resize(static_cast<std::size_t>(w) * h);
        // The mask drops whatever lies above the 24 colour bits, so pixels compare directly with
        // 0xRRGGBB values.
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                out.rgb[static_cast<std::size_t>(row) * w + col] =
                    static_cast<std::uint32_t>(XGetPixel(image, col, row)) & 0xFFFFFF;
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return out;
}

void SavePpm(const DisplayPixels& pixels, const std::string& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return;
    std::fprintf(out, "P6\n%d %d\n255\n", pixels.width, pixels.height);
    for (std::uint32_t p : pixels.rgb) {
        // Each cast keeps the low eight bits: 0x1b5e20 becomes 1b, 5e, 20.
        unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
}
