#pragma once
// Switches a password field between masked and plain text.
#include "engine/Engine.h"
#include "engine/Ui.h"

class PasswordToggle : public engine::ComponentOf<PasswordToggle> {
public:
    engine::InputField* passwordInputField = nullptr;
    engine::Button* toggleButton = nullptr;
    bool isPasswordShown = false;

    void Awake() override;
    void TogglePasswordVisibility();
};
