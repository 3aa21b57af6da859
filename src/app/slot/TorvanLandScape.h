#pragma once
// The slot screens' landscape rule and back key: the back key leaves for the lobby at once,
// unless an overlay of the screen (the paytable) is open: then it closes that first.
#include <vector>

#include "engine/Engine.h"

class TorvanLandScape : public engine::ComponentOf<TorvanLandScape> {
public:
    std::vector<engine::GameObject*> overlays;

    void Start() override;
    void Update() override;
    void MainMenu();
};
