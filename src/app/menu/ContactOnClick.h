#pragma once
// A button that opens a fixed link outside the app.
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"

class ContactOnClick : public engine::ComponentOf<ContactOnClick> {
public:
    engine::Button* button = nullptr;
    std::string Link;

    void Awake() override;
    void OnButtonClick();
};
