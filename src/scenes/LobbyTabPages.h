#pragma once
// The lobby's tab bar pages (promotions, wallet, profile with the settings switches, game
// search), the tab bar's and back key's handlers, and the quit dialog.
#include "scenes/SceneKit.h"

namespace scenes {

// Under the pop-ups: call after the tab bar and before the user menu.
GameObject* BuildTabPages(GameObject* screen);
// Binds the pages' buttons to the user menu's pop-ups, the tab bar to its pages, and adds the
// back key handlers and the quit dialog over everything. Call once every lobby part exists.
void BindTabPages(GameObject* canvas, GameObject* screen, GameObject* pages);

}  // namespace scenes
