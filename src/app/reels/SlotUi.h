#pragma once
// Small helpers of the slot (reels and game-server side): writes to screen controls that may
// be gone (the manager outlives the slot scene) and the number forms of its texts and log lines.
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

namespace slotui {

inline void SetText(engine::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}
inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
// A notice on its own backdrop (the label's object): shown while it has a text.
inline void SetNotice(engine::Text* label, std::string text) {
    if (!label) return;
    const bool shown = !text.empty();
    label->text = std::move(text);
    label->gameObject()->SetActive(shown);
}

// Hides the object after that many seconds, unless it has gone meanwhile (a routine).
engine::Task HideAfter(engine::Ref object, double seconds);

// Money as the client counts it: the fraction dropped (toward zero), in 64 bits (an int ends
// at 2^31, which a balance may pass).
std::int64_t WholeUnits(double amount);
// The same kept inside the settings store's 32-bit int.
std::int32_t WholeUnits32(double amount);
// The whole number at or below the value, in decimal ("rounded down").
std::string FloorText(double value);
// A float as the log shows it: the shortest text that reads back as the same float.
std::string FloatText(float value);
// A balance as the log shows it: the shortest plain digits that read back as the same double.
std::string AmountText(double value);
const char* BoolText(bool value);  // "True" / "False"

}  // namespace slotui
