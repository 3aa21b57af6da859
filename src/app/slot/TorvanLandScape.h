#pragma once
// The slot screens' landscape rule and back key: the back key leaves for the lobby at once.
#include "engine/Engine.h"

class TorvanLandScape : public engine::ComponentOf<TorvanLandScape> {
public:
    void Start() override;
    void Update() override;
    void MainMenu();
};
