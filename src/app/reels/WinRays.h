#pragma once
// Turns the ray burst behind a win title while its panel is up.
#include "engine/Component.h"

class WinRays : public engine::ComponentOf<WinRays> {
public:
    float degreesPerSecond = 30;
    void Update() override;
};
