#pragma once
// The picture and sound families; each writes its own names (listed in ASSETS.md).
#include <string>
#include <utility>
#include <vector>

#include "AssetSink.h"
#include "Canvas.h"
#include "TextPainter.h"

namespace artgen {

struct Studio {
    AssetSink& sink;
    TextPainter& text;
};

constexpr int kSymbolCount = 13;
constexpr int kSymbolHeight = 150;
// Icon width of each symbol index on the reels.
int SymbolWidth(int index);
Canvas DrawSymbol(int index, TextPainter& text);

void MakeSymbols(Studio& s);
void MakeSlotArt(Studio& s);
void MakeWinArt(Studio& s);
void MakePaytable(Studio& s);
void MakeSlotButtons(Studio& s);
void MakeButtons(Studio& s);
void MakePanels(Studio& s);
void MakeLobbyArt(Studio& s);
void MakeProviderArt(Studio& s);
void MakeCatalogueArt(Studio& s);
void MakeWalletArt(Studio& s);
void MakeTabArt(Studio& s);
void MakeRoomArt(Studio& s);
using SoundSet = std::vector<std::pair<std::string, Pcm>>;
// Pure computation, so it can run beside the drawing; the caller writes the results.
SoundSet SynthesiseSounds();
void AddMusic(SoundSet& sounds);

}  // namespace artgen
