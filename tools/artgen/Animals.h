#pragma once
// Stylised animal heads, drawn around a centre at about 100 px high.
#include "Canvas.h"

namespace artgen {

void DrawDeer(Canvas& c, float cx, float cy);
void DrawZebra(Canvas& c, float cx, float cy);
void DrawElephant(Canvas& c, float cx, float cy);
void DrawLion(Canvas& c, float cx, float cy);
// The Torvan bull: a golden head with wide horns, about 250 px wide.
void DrawBull(Canvas& c, float cx, float cy);

}  // namespace artgen
