#pragma once
// Added to each provider tile: remembers the product and opens the list of its games.
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"

class Clicker : public engine::ComponentOf<Clicker> {
public:
    engine::Button* button = nullptr;
    std::string product_id;
    std::string gameType;

    void Start() override;
    void OnButtonClick();
};
