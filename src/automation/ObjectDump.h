#pragma once
#include <string>

#include "engine/GameObject.h"

namespace automation {

// One JSON object: id, shown, text, value, scale, sprite, colour, children (names).
std::string DumpObject(const engine::GameObject& object);
// The text an object shows: its label, its input field, or its first shown child label.
std::string TextOf(const engine::GameObject& object);

}  // namespace automation
