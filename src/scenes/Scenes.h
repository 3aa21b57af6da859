#pragma once
#include "engine/Engine.h"
#include "rules/GameData.h"

namespace scenes {

// Registers "MainMenu", "TorvanChooseRoom" and "Torvan".
void RegisterAll(engine::Engine& engine);
// Client-wide services the scenes rely on (the backend HTTP client and its frame polling).
// Reads the engine's AppConfig.
void InstallServices(engine::Engine& engine);

void BuildMainMenu(engine::Engine& engine);
void BuildTorvanChooseRoom(engine::Engine& engine);
void BuildTorvan(engine::Engine& engine);
// The generic slot scene for a game given as data (Torvan's scene is one); the paytable and the
// two-language captions are Torvan's own.
void BuildSlotScene(engine::Engine& engine, const rules::GameData& game, bool withPaytableAndTexts);

}  // namespace scenes
