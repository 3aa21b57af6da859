#pragma once
#include "engine/Engine.h"

namespace scenes {

// The slot screen's labels in the chosen language: the bet facts in the right column, the
// highest-bet caption on the MAX button, the Spin and Stop captions, the total-win caption.
// Call once the bottom bar exists.
void BuildTorvanTexts(engine::GameObject* canvas);

}  // namespace scenes
