#include "app/ui/PopupAnimation.h"

#include <utility>

#include "engine/Engine.h"

namespace PopupAnimation {
namespace {

void SetScale(const engine::Ref& object, float s) {
    if (engine::GameObject* o = object.get()) o->rect.SetUniformScale(s);
}

// The clock of the engine the object lives in, taken at the start: the engine outlives its
// routines, the object may not.
const engine::Clock* ClockOf(const engine::Ref& object) {
    engine::GameObject* o = object.get();
    return o ? &o->engine().clock() : nullptr;
}

}  // namespace

float Smoothstep(float x) {
    float s = engine::Clamp01(x);
    return s * s * (3 - 2 * s);
}

namespace {

// From `from` to `to` (0 or 1) along the smoothstep. The end test comes before the frame time
// is added, so the last animated frame already reaches the end value.
engine::Task ScaleBetween(engine::Ref object, float duration, float from, float to) {
    const engine::Clock* clock = ClockOf(object);
    if (!clock) co_return;
    double t = 0;
    while (t < duration) {
        t += clock->deltaTime;
        SetScale(object, from + (to - from) * Smoothstep(static_cast<float>(t / duration)));
        co_await engine::NextFrame();
    }
    SetScale(object, to);
}

}  // namespace

engine::Task ScaleIn(engine::Ref object, float duration) { return ScaleBetween(std::move(object), duration, 0, 1); }

engine::Task ScaleOut(engine::Ref object, float duration) { return ScaleBetween(std::move(object), duration, 1, 0); }

}  // namespace PopupAnimation
