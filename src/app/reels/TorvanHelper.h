#pragma once
// Closes the big-win display from a control or an animation event of the win display.
#include "engine/Component.h"
#include "engine/GameObject.h"

class TorvanHelper : public engine::ComponentOf<TorvanHelper> {
public:
    engine::GameObject* BigWin = nullptr;

    // Hides BigWin and lets the reel controller leave the rolling state.
    void DisableBigWin();
};
