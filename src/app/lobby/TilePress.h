#pragma once
// Press feedback of a catalogue tile: it shrinks a little while the finger holds its button.
// Reads the button each frame, so template copies need no rewiring.
#include "engine/Engine.h"

class TilePress : public engine::ComponentOf<TilePress> {
public:
    float pressedScale = 0.94f;
    void Update() override;
};
