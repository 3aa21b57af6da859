#pragma once
#include "engine/Engine.h"

class Providers;

namespace scenes {

// The catalogue of the lobby: provider buttons (SlotController), the "all games" provider
// list, one game panel per provider button and the fishing and other-products panels under
// Canvas/SlotItems, and the announcement marquee with its copy button.
void BuildLobbyCatalogue(engine::GameObject* canvas, engine::GameObject* screen);
// A product list of tiles with its loading and error panels in a band of the page (its top
// and height); its tiles open their games like the provider list's.
Providers* BuildProductResults(engine::GameObject* page, float top, float height);

}  // namespace scenes
