#pragma once
// Added to each game tile: launches the game through the launch manager. The launch
// routine runs on the tile, so it ends with the tile.
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"

class GameClicker : public engine::ComponentOf<GameClicker> {
public:
    engine::Button* button = nullptr;
    std::string game_code;
    std::string gameType;
    std::int32_t productCode = 0;
    bool WebView = false;  // copied from isWebView; every game opens in the web view

    void Start() override;
    void OnButtonClick();
};
