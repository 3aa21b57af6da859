#pragma once
#include "engine/Engine.h"

namespace scenes {

// The slot screen's side column: the paytable with its two pages, and the music and sound
// switches; the scene's own music.
void BuildTorvanExtras(engine::Engine& e, engine::GameObject* canvas);

}  // namespace scenes
