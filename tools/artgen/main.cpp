// casino-artgen OUT_DIR [--contact-sheet FILE] [--only FAMILY]
// Draws every picture and synthesises every sound of the client into OUT_DIR, then writes
// OUT_DIR/manifest.json. The output depends on nothing but this code and the two fonts.
#include <cstdio>
#include <cstring>
#include <exception>
#include <future>
#include <string>

#include "Art.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: casino-artgen OUT_DIR [--contact-sheet FILE]\n");
        return 2;
    }
    std::string out = argv[1], sheet;
    for (int i = 2; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--contact-sheet") == 0) sheet = argv[i + 1];
    try {
        auto sounds = std::async(std::launch::async, artgen::SynthesiseSounds);
        artgen::TextPainter text;
        artgen::AssetSink sink(out, !sheet.empty());
        artgen::Studio studio{sink, text};
        artgen::MakeSymbols(studio);
        artgen::MakeSlotArt(studio);
        artgen::MakeSlotButtons(studio);
        artgen::MakeButtons(studio);
        artgen::MakePanels(studio);
        artgen::MakeLobbyArt(studio);
        artgen::MakeRoomArt(studio);
        for (auto& [name, pcm] : sounds.get()) sink.Sound(name, pcm);
        sink.WriteManifest();
        if (!sheet.empty()) sink.WriteContactSheet(sheet, text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "casino-artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
