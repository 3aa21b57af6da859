/*
 * Declares free functions that each paint one pictogram straight onto the caller's canvas and
 * return nothing. The centre and size place the drawing, and for most icons a Paint sets the
 * colour, so one shape can serve buttons of different styles. The icons with a state take it as a
 * plain flag without a default, so the caller has to name the state at each use.
 */
#pragma once
// Simple pictograms for buttons, drawn in a box of `size` pixels centred on (cx, cy).
#include "Canvas.h"

namespace artgen::icons {

void Back(Canvas& c, float cx, float cy, float size, const Paint& p);
void Close(Canvas& c, float cx, float cy, float size, const Paint& p);
void Plus(Canvas& c, float cx, float cy, float size, const Paint& p);
void Minus(Canvas& c, float cx, float cy, float size, const Paint& p);
void Spin(Canvas& c, float cx, float cy, float size, const Paint& p);  // two chasing arrows
void Stop(Canvas& c, float cx, float cy, float size, const Paint& p);
void Play(Canvas& c, float cx, float cy, float size, const Paint& p);
void Search(Canvas& c, float cx, float cy, float size, const Paint& p);
void Menu(Canvas& c, float cx, float cy, float size, const Paint& p);
void Eye(Canvas& c, float cx, float cy, float size, const Paint& p, bool open);
void Copy(Canvas& c, float cx, float cy, float size, const Paint& p);
void Infinity(Canvas& c, float cx, float cy, float size, const Paint& p);
void Bolt(Canvas& c, float cx, float cy, float size, const Paint& p);
void Home(Canvas& c, float cx, float cy, float size, const Paint& p);
void Gift(Canvas& c, float cx, float cy, float size, const Paint& p);
void Wallet(Canvas& c, float cx, float cy, float size, const Paint& p);
void Person(Canvas& c, float cx, float cy, float size, const Paint& p);
// Warning and Coin take no Paint, so a caller cannot recolour them. Their shared parameter list
// also matches the function pointer that SmallIcon in PanelArt.cpp accepts; an extra parameter,
// even one with a default, would stop them fitting there.
void Warning(Canvas& c, float cx, float cy, float size);
void Coin(Canvas& c, float cx, float cy, float size);
void PaperPlane(Canvas& c, float cx, float cy, float size, const Paint& p);
void Phone(Canvas& c, float cx, float cy, float size, const Paint& p);
void Headset(Canvas& c, float cx, float cy, float size, const Paint& p);
void Info(Canvas& c, float cx, float cy, float size, const Paint& p);
void Speaker(Canvas& c, float cx, float cy, float size, const Paint& p, bool on);
void MusicNote(Canvas& c, float cx, float cy, float size, const Paint& p, bool on);  // off: struck through
void Reload(Canvas& c, float cx, float cy, float size, const Paint& p);
void Exit(Canvas& c, float cx, float cy, float size, const Paint& p);

}  // namespace artgen::icons
