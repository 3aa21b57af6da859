/*
 * Advances the rotation by frame time, making the speed independent of frame rate, and wraps at
 * 360.
 */
#include "app/wallet/LoadingSpinner.h"

#include "engine/Engine.h"

void LoadingSpinner::Update() {
    auto& r = gameObject()->rect;
    r.rotation += degreesPerSecond * static_cast<float>(gameObject()->engine().clock().deltaTime);
    if (r.rotation >= 360) r.rotation -= 360;
}
