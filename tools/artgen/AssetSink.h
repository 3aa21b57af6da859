#pragma once
// Where the generated pictures and sounds go: writes each file and remembers what the
// manifest must list (picture sizes, clip lengths).
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved
};

class AssetSink {
public:
    // keepCopies: hold every picture for a contact sheet.
    AssetSink(std::string outDir, bool keepCopies);

    void Sprite(const std::string& name, const Canvas& canvas);
    void Sound(const std::string& name, const Pcm& pcm);
    // manifest.json goes last, so its presence means the set is complete.
    void WriteManifest() const;
    // A review sheet of every picture on a checkerboard, with names.
    void WriteContactSheet(const std::string& path, class TextPainter& text) const;

private:
    std::string dir;
    bool keep;
    std::map<std::string, std::pair<int, int>> sprites;
    std::map<std::string, double> sounds;
    std::vector<std::pair<std::string, Canvas>> kept;  // for the contact sheet
};

void SavePng(const std::string& path, const Canvas& canvas);

}  // namespace artgen
