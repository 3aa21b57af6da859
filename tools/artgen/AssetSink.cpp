/*
 * Writes canvases as PNG and clips as WAV under one output folder, and remembers the sizes and
 * lengths that go into a JSON manifest. Constructing the sink empties the sprites and sounds
 * folders, so it has to happen before any file is put there. Sprite and Sound record an entry only
 * after their file has been written, and WriteManifest lists just those entries, so it belongs
 * after them. The contact sheet is drawn from the copies Sprite holds when the sink was built with
 * keepCopies.
 */
#include "AssetSink.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Gradient.h"
#include "TextPainter.h"

namespace artgen {

namespace {

// Low byte first whatever the host's byte order, as RIFF requires: 0x1234 in 2 bytes goes out as
// 0x34, 0x12.
void PutLe(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((v >> (8 * i)) & 255));
}

void WriteWav(const std::string& path, const Pcm& pcm) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    uint32_t data = uint32_t(pcm.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the fmt chunk
    // and 8 for the data header make 36, plus the samples.
    PutLe(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, pcm.channels, 2);
    PutLe(out, pcm.rate, 4);
    // Bytes per second, then bytes per frame: mono at 44100 gives 88200 and 2.
    PutLe(out, pcm.rate * pcm.channels * 2, 4);
    PutLe(out, pcm.channels * 2, 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, data, 4);
    for (int16_t s : pcm.samples) PutLe(out, uint16_t(s), 2);
}

}  // namespace

void SavePng(const std::string& path, const Canvas& canvas) {
    std::vector<uint8_t> bytes = canvas.ToRgba8();
    // The surface borrows the pixel memory, so the vector must stay alive and unresized until the
    // surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), canvas.Width(), canvas.Height(), 32,
                                                        canvas.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(std::string("surface: ") + SDL_GetError());
    int rc = IMG_SavePNG(s, path.c_str());
    // Freed before the result is checked, so the throw below cannot leak the surface.
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

AssetSink::AssetSink(std::string outDir, bool keepCopies) : dir(std::move(outDir)), keep(keepCopies) {
    // Start clean so that a renamed picture leaves no stale file beside the manifest.
    std::filesystem::remove_all(dir + "/sprites");
    // A missing folder is no error for remove_all, so a first run passes here too.
    std::filesystem::remove_all(dir + "/sounds");
    std::filesystem::create_directories(dir + "/sprites");
    std::filesystem::create_directories(dir + "/sounds");
}

void AssetSink::Sprite(const std::string& name, const Canvas& canvas) {
    // The name is also the file name, so a repeat would silently overwrite the earlier picture.
    if (sprites.count(name)) throw std::runtime_error("sprite made twice: " + name);
    SavePng(dir + "/sprites/" + name + ".png", canvas);
    sprites[name] = {canvas.Width(), canvas.Height()};
    if (keep) kept.emplace_back(name, canvas);
}

void AssetSink::Sound(const std::string& name, const Pcm& pcm) {
    if (sounds.count(name)) throw std::runtime_error("sound made twice: " + name);
    WriteWav(dir + "/sounds/" + name + ".wav", pcm);
    // Samples are interleaved, so dividing by the channels gives frames: 88200 stereo samples at
    // 44100 are 44100 frames, or 1 second.
    sounds[name] = double(pcm.samples.size() / pcm.channels) / pcm.rate;
}

void AssetSink::WriteManifest() const {
    nlohmann::json doc = {{"sprites", nlohmann::json::object()}, {"sounds", nlohmann::json::object()}};
    for (auto& [name, size] : sprites) doc["sprites"][name] = {{"w", size.first}, {"h", size.second}};
    for (auto& [name, seconds] : sounds) doc["sounds"][name] = seconds;
    // Written under a temporary name and then renamed, so a failed write leaves the final name
    // untouched. The inner block closes the stream before the rename.
    std::string tmp = dir + "/manifest.json.tmp";
    {
        std::ofstream out(tmp);
        out << doc.dump(1) << "\n";
        if (!out) throw std::runtime_error("cannot write " + tmp);
    }
    std::filesystem::rename(tmp, dir + "/manifest.json");
}

void AssetSink::WriteContactSheet(const std::string& path, TextPainter& text) const {
    const int cell = 200, label = 22, cols = 10;
    // Rounds up to whole rows: 23 pictures give (23 + 9) / 10 = 3.
    int rows = int((kept.size() + cols - 1) / cols);
    Canvas sheet(cols * cell, rows * (cell + label));
    for (size_t i = 0; i < kept.size(); ++i) {
        int cx = int(i % cols) * cell, cy = int(i / cols) * (cell + label);
        for (int y = 0; y < cell; y += 10)
            for (int x = 0; x < cell; x += 10)
                sheet.Fill(RoundRect(cx + x, cy + y, 10, 10, 0), Hex(((x + y) / 10) % 2 ? 0x606060 : 0x808080));
        const Canvas& src = kept[i].second;
        // Fits the longer side into 192 px without enlarging: 384 x 96 gets k = 0.5 and becomes
        // 192 x 48. The floor of 1 below keeps very thin pictures from shrinking to nothing.
        float k = std::min(1.0f, float(cell - 8) / std::max(src.Width(), src.Height()));
        int w = std::max(1, int(src.Width() * k)), h = std::max(1, int(src.Height() * k));
        Canvas small(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) small.Blend(x, y, src.At(int(x / k), int(y / k)), 1);
        sheet.Draw(small, cx + (cell - w) / 2, cy + (cell - h) / 2);
        text.Draw(sheet, kept[i].first, cx + cell / 2.0f, cy + cell + label / 2.0f,
                  {.size = 13, .fill = Solid(Hex(0xffffff)), .maxWidth = cell - 6});
    }
    SavePng(path, sheet);
}

}  // namespace artgen
