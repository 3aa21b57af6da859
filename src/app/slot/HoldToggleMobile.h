#pragma once
// The hold handler of the Spin button: a long press opens the list of auto-spin choices;
// isToggled is the auto-spin switch.
// First cut: the fields the game-server controller reads and sets; the hold timing comes
// with the auto-spin list.
#include "engine/Engine.h"
#include "engine/Input.h"

class HoldToggleMobile : public engine::ComponentOf<HoldToggleMobile>, public engine::IPointerHandler {
public:
    bool isToggled = false;
    engine::GameObject* SpinList = nullptr;
    float holdTime = 1.0f;
    float timer = 0;
    bool isHolding = false;

    void OnPointerDown() override {
        isHolding = true;
        timer = 0;
    }
    void OnPointerUp() override {
        isHolding = false;
        timer = 0;
    }
};
