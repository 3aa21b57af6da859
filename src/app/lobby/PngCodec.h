#pragma once
// PNG encoding for the picture cache (its files stay PNG whatever format a picture was
// published in), through libpng's simplified API. Safe to call from worker threads. Reading
// any format is PictureDecoder's.
#include <string>

#include "engine/Picture.h"

class PngCodec {
public:
    static std::string Encode(const engine::Picture& picture);
};
