#pragma once
// The hold handler of the Spin button: a press held for holdTime opens the list of auto-spin
// choices (refused while a free-game series is under way); isToggled is the auto-spin switch.
// The scene feeds it the Spin button's presses and releases.
#include "engine/Engine.h"
#include "engine/Input.h"

class HoldToggleMobile : public engine::ComponentOf<HoldToggleMobile>, public engine::IPointerHandler {
public:
    bool isToggled = false;
    engine::GameObject* SpinList = nullptr;
    float holdTime = 1.0f;
    float timer = 0;
    bool isHolding = false;
    // Behind the open list, over the rest of the screen: a tap outside the list closes it.
    // It comes up once the press that opened the list has been released.
    engine::GameObject* SpinListBackdrop = nullptr;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void Update() override;

    void CloseSpinList();

    // True once after the press that opened the list: its release is not a press of Spin.
    bool TakeListOpening();

private:
    bool openedByThisPress = false;
    bool pressDown = false;
};
