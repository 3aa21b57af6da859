#pragma once
#include "engine/Engine.h"

namespace scenes {

// Registers "MainMenu", "TorvanChooseRoom" and "Torvan".
void RegisterAll(engine::Engine& engine);
// Client-wide services the scenes rely on (the backend HTTP client and its frame polling).
// Reads the engine's AppConfig.
void InstallServices(engine::Engine& engine);

void BuildMainMenu(engine::Engine& engine);
void BuildTorvanChooseRoom(engine::Engine& engine);
void BuildTorvan(engine::Engine& engine);

}  // namespace scenes
