#pragma once
#include "engine/Engine.h"
#include "rules/GameData.h"

namespace scenes {

// The reel side of the "Torvan" scene on its canvas: the reel controller with its five
// clipped strips, the per-cell highlights, the Stop control, the free-game bar and
// announcements, and the big, super and mega win panels (on an overlay root of their own,
// so they cover everything the canvas gets after this call).
// The game's data gives the reels, rows, strip, symbols' art and award panels.
void BuildTorvanReels(engine::Engine& e, engine::GameObject* canvas, const rules::GameData& game = rules::TorvanGame());

}  // namespace scenes
