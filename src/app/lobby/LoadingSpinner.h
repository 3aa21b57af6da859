#pragma once
// Turns a loading mark while its panel is shown.
#include "engine/Engine.h"

class LoadingSpinner : public engine::ComponentOf<LoadingSpinner> {
public:
    float degreesPerSecond = 270;
    void Update() override;
};
