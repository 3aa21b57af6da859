#pragma once
// The parts of a catalogue tile: the first text, picture and button found in the tile,
// searching the tile and its children depth first among shown elements.
#include "engine/GameObject.h"
#include "engine/Ui.h"

struct TileParts {
    engine::Text* text = nullptr;
    engine::Image* picture = nullptr;
    engine::Button* button = nullptr;

    static TileParts Of(engine::GameObject& tile);
};
