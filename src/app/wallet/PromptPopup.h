#pragma once
// The wallet's self-closing prompt (the deposit, withdrawal and history panels', and the
// lobby's for money outcomes): shown, scaled in, held 1.5 s, then closed by a routine of its
// own that scales it out, hides it and empties its text. The owner runs both as its own
// routines, so hiding or destroying the owner stops them where they are.
#include <functional>

#include "engine/Engine.h"
#include "engine/Ui.h"

namespace PromptPopup {

inline constexpr double HoldSeconds = 1.5;

// Puts the message (Unicode Burmese) on the prompt in its display form, at scale 0.
void Prepare(engine::GameObject* prompt, engine::Text* text, const char* message);
// Shows `openobj`, scales `obj` in and holds; then calls `startClose` (which starts the
// owner's close as a routine of its own) and ends.
engine::Task Open(engine::GameObject* obj, engine::GameObject* openobj, float duration, std::function<void()> startClose);
// Scales `animateobj` out, hides `closeobject` and empties the text.
engine::Task Close(engine::GameObject* animateobj, engine::GameObject* closeobject, engine::Text* text, float duration);

}  // namespace PromptPopup
