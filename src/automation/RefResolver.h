#pragma once
// Resolves automation references: "Class.field", "Class.field[i]", "Class[objectName].field",
// "Class.Operation(arg)", a plain object name, then "#N" (child N) and "/Name" (first
// descendant named Name) steps. Where several objects answer, the first shown one depth
// first over the loaded scenes wins, else the first one.
#include <string>

#include "engine/Engine.h"

namespace automation {

engine::GameObject* Resolve(const engine::Engine& engine, const std::string& ref);

}  // namespace automation
