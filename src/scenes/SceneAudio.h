#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"

namespace scenes {

// The scene's copy of the run-wide scene sound and button click (the first copy lives on).
void AddSceneAudio(engine::Engine& e);

// A switch drawn by its handle picture: on shows onSprite. An empty key remembers nothing.
engine::ToggleSwitch* AddAudioSwitch(engine::GameObject* o, const std::string& onSprite, const std::string& offSprite,
                                     const std::string& settingsKey);

}  // namespace scenes
