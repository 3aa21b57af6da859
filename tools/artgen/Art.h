#pragma once
// The picture and sound families; each writes its own names (listed in ASSETS.md).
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
void MakeRoomArt(Studio& s);
void MakeSounds(AssetSink& sink);

}  // namespace artgen
