#pragma once
// The profile panel's labels: the Burmese name caption, and the stored account values as
// they were when the panel was first shown.
#include "engine/Engine.h"
#include "engine/Ui.h"

class ProfileTextToBurmese : public engine::ComponentOf<ProfileTextToBurmese> {
public:
    engine::Text* Amount = nullptr;
    engine::Text* Name = nullptr;
    engine::Text* Id = nullptr;
    engine::Text* NameSub = nullptr;

    void Awake() override;
};
