#pragma once
#include "engine/GameObject.h"

namespace scenes {

// The launch manager's connecting panel and error panel (found by their tags), over the
// lobby and its game lists.
void BuildLaunchPanels(engine::GameObject* canvas);

}  // namespace scenes
