#include "app/wallet/AutoCloseAfterEnable.h"

#include "app/ui/PopupAnimation.h"

void AutoCloseAfterEnable::OnEnable() { StartRoutine(DelayedClose()); }

void AutoCloseAfterEnable::OnCloned(const engine::CloneMap& map) {
    // Points the clone at its own counterparts instead of the objects of the original.
    animateObj = map.Map(animateObj);
    closeObj = map.Map(closeObj);
}

engine::Task AutoCloseAfterEnable::DelayedClose() {
    co_await engine::WaitForSeconds(delayBeforeClose);
    engine::RoutineHandle closing = StartRoutine(AnimateClose(animateObj, closeObj));
    co_await engine::WaitForRoutine(closing);
}

engine::Task AutoCloseAfterEnable::AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject) {
    // Either object may be destroyed during the animation, so both are checked again after it.
    engine::Ref animated(animateobj);
    engine::Ref closed(closeobject);
    if (engine::GameObject* o = animated.get()) o->rect.SetUniformScale(1);
    co_await PopupAnimation::ScaleOut(animated, animationDuration);
    if (engine::GameObject* o = closed.get()) o->SetActive(false);
}
