#pragma once
#include "engine/Engine.h"

namespace scenes {

// The catalogue of the lobby: provider buttons (SlotController), the "all games" provider
// list, one game panel per provider button and the fishing and other-products panels under
// Canvas/SlotItems, and the announcement marquee with its copy button.
void BuildLobbyCatalogue(engine::GameObject* canvas, engine::GameObject* screen);

}  // namespace scenes
