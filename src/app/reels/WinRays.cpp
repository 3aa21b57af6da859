/*
 * Turns by elapsed frame time, so speed is independent of frame rate.
 */
#include "app/reels/WinRays.h"

#include "engine/Engine.h"

void WinRays::Update() {
    auto& r = gameObject()->rect;
    r.rotation += degreesPerSecond * static_cast<float>(gameObject()->engine().clock().deltaTime);
    if (r.rotation >= 360) r.rotation -= 360;
}
