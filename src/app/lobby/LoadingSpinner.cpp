/*
 * Advances the rotation by elapsed time: at 270 degrees a second, a frame of 0.1 seconds adds 27
 * degrees.
 */
#include "app/lobby/LoadingSpinner.h"

#include <cmath>

void LoadingSpinner::Update() {
    auto& r = gameObject()->rect;
    r.rotation = std::fmod(r.rotation + degreesPerSecond * static_cast<float>(gameObject()->engine().clock().deltaTime), 360.0f);
}
