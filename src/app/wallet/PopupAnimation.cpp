#include "app/wallet/PopupAnimation.h"

#include "engine/Engine.h"

namespace PopupAnimation {
namespace {

void SetScale(const engine::Ref& object, float s) {
    if (engine::GameObject* o = object.get()) o->rect.SetUniformScale(s);
}

double FrameTime() { return engine::Engine::Current().clock().deltaTime; }

}  // namespace

float Smoothstep(float x) {
    float s = engine::Clamp01(x);
    return s * s * (3 - 2 * s);
}

// The end test comes before the frame time is added, so the last animated frame already
// reaches the end value.
engine::Task ScaleIn(engine::Ref object, float duration) {
    double t = 0;
    while (t < duration) {
        t += FrameTime();
        SetScale(object, Smoothstep(static_cast<float>(t / duration)));
        co_await engine::NextFrame();
    }
    SetScale(object, 1);
}

engine::Task ScaleOut(engine::Ref object, float duration) {
    double t = 0;
    while (t < duration) {
        t += FrameTime();
        SetScale(object, 1 - Smoothstep(static_cast<float>(t / duration)));
        co_await engine::NextFrame();
    }
    SetScale(object, 0);
}

}  // namespace PopupAnimation
