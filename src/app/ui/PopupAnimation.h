#pragma once
// The pop-ups' scale animations: scale-in and scale-out along the smoothstep curve, one step
// per frame, timed from frame time. Owners run them as routines on their own component, so
// hiding or destroying the owner stops them where they are.
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace PopupAnimation {

// 3s^2 - 2s^3 with s = x clamped to [0, 1].
float Smoothstep(float x);

// Grows the object from 0 to 1 over `duration` seconds; ends at exactly 1.
engine::Task ScaleIn(engine::Ref object, float duration);
// Shrinks the object from 1 to 0 over `duration` seconds, whatever its scale was; ends at 0.
engine::Task ScaleOut(engine::Ref object, float duration);

}  // namespace PopupAnimation
