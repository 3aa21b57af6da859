#pragma once
#include "scenes/SceneKit.h"

namespace scenes {

// The slot's spin history: its button under the audio switches and its overlay.
GameObject* BuildTorvanHistory(GameObject* canvas);

}  // namespace scenes
