#pragma once
// Placed on a pop-up that closes by itself: every time its object is shown it waits
// `delayBeforeClose`, shrinks `animateObj` and hides `closeObj`.
#include "engine/Engine.h"

class AutoCloseAfterEnable : public engine::ComponentOf<AutoCloseAfterEnable> {
public:
    engine::GameObject* animateObj = nullptr;
    engine::GameObject* closeObj = nullptr;
    float animationDuration = 0.3f;
    float delayBeforeClose = 3.0f;

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

    engine::Task DelayedClose();
    engine::Task AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject);
};
