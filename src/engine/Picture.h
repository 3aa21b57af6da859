#pragma once
// A picture made at run time (a downloaded tile picture): straight RGBA, 8 bits a channel,
// rows top to bottom without padding. Shared and never changed once made, so a renderer may
// key its texture on the object.
#include <cstdint>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace engine
