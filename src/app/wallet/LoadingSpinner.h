#pragma once
// Turns the loading indicator's picture while it is shown.
#include "engine/Component.h"

class LoadingSpinner : public engine::ComponentOf<LoadingSpinner> {
public:
    float degreesPerSecond = 300;
    void Update() override;
};
