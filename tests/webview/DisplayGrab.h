#pragma once
// What the display shows, read straight from the X server: the client's window and any
// window over it (the web view's helper), as a person at the screen sees them.
#include <cstdint>
#include <string>
#include <vector>

struct DisplayPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
    std::uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return rgb[static_cast<std::size_t>(y) * width + x];
    }
    // Pixels of the rectangle within `tolerance` of the colour on each channel.
    int CountNear(int x0, int y0, int w, int h, std::uint32_t colour, int tolerance = 12) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                std::uint32_t p = At(x, y);
                auto near = [&](int shift) {
                    int a = static_cast<int>(p >> shift & 0xFF), b = static_cast<int>(colour >> shift & 0xFF);
                    return a - b <= tolerance && b - a <= tolerance;
                };
                n += near(16) && near(8) && near(0);
            }
        return n;
    }
};

// Empty when there is no X display. (Xlib stays in the .cpp: its macros clash with ours.)
DisplayPixels GrabDisplay(int x, int y, int w, int h);
// A binary PPM of the pixels, to look at when a check fails.
void SavePpm(const DisplayPixels& pixels, const std::string& file);
