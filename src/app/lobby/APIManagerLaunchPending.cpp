// Placeholder until the web-view launch lands: the catalogue's tiles already call it.
// Delete this file when APIManager's own LaunchGame arrives.
#include "app/lobby/APIManager.h"
#include "engine/Log.h"

engine::Task APIManager::LaunchGame(std::string gameCode, std::string, std::int32_t, std::string) {
    engine::Log::Warn("Game launch is not available yet: " + gameCode);
    co_return;
}
