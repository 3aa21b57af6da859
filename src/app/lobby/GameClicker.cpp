/*
 * Hands a tap on a game tile to the launch manager with "MOBILE" as the platform; without a live
 * manager the tap is only logged.
 */
#include "app/lobby/GameClicker.h"

#include "app/lobby/APIManager.h"
#include "engine/Log.h"

void GameClicker::Start() {
    if (button) Keep(button->onClick.AddListener([this] { OnButtonClick(); }));
}

void GameClicker::OnButtonClick() {
    if (APIManager::Instance) StartRoutine(APIManager::Instance->LaunchGame(game_code, gameType, productCode, "MOBILE"));
    engine::Log::Info(game_code + " " + gameType + " " + std::to_string(productCode) + " WEB ");
}
