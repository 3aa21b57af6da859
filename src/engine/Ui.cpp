/*
 * Holds the state changes behind the controls. The setters of the text field, dropdown, slider and
 * switch share one pattern: bring the value into range or reject it, return if nothing changes,
 * store it, and raise the event last so that listeners already read the new state.
 */
#include "engine/Ui.h"

#include "engine/Engine.h"
#include "engine/SettingsStore.h"

namespace engine {

float Text::PreferredWidth() const {
    if (!gameObject()) return 0;
    return gameObject()->engine().textMeasure().Width(text, fontSize);
}

void Button::OnPointerDown() {
    if (!interactable) return;
    isPressed = true;
    onPress.Invoke();
}

// Does not test interactable, so a button disabled during a press still raises the onRelease that
// pairs with its onPress.
void Button::OnPointerUp() {
    bool was = isPressed;
    isPressed = false;
    if (was) onRelease.Invoke();
}

void Button::OnPointerClick() {
    if (!interactable) return;
    // Raised before the operation, which may destroy the button (a scene change).
    if (gameObject()) gameObject()->engine().buttonClicked.Invoke(*this);
    onClick.Invoke();
}

void InputField::SetText(const std::string& t) {
    std::string next = t;
    if (characterLimit > 0 && static_cast<int>(next.size()) > characterLimit) next.resize(characterLimit);
    if (next == value) return;
    value = std::move(next);
    onValueChanged.Invoke(value);
}

std::string InputField::DisplayText() const {
    if (contentType != ContentType::Password) {
        if (!displayForm) return value;
        // Converts again only when the content differs from the last one converted.
        if (shownFor != value) {
            shownFor = value;
            shown = displayForm(value);
        }
        return shown;
    }
    // UTF-8 continuation bytes have the top bits 10 and are skipped: of the two bytes C3 A9, only
    // C3 adds a dot.
    std::string dots;
    // One dot per character, not per byte.
    for (unsigned char ch : value)
        if ((ch & 0xC0) != 0x80) dots += "\xE2\x80\xA2";
    return dots;
}

// An index out of range changes nothing, not even the open list. Picking the current option closes
// the list without an event.
void Dropdown::SetValue(int v) {
    if (v < 0 || v >= static_cast<int>(options.size())) return;
    expanded = false;
    if (v == index) return;
    index = v;
    onValueChanged.Invoke(index);
}

void Slider::SetValue(float v) {
    if (v < minValue) v = minValue;
    if (v > maxValue) v = maxValue;
    // Compared after clamping: in a range of 0 to 1, setting 1.4 on a slider already at 1 raises
    // nothing.
    if (v == current) return;
    current = v;
    onValueChanged.Invoke(current);
}

void ToggleSwitch::Awake() {
    if (!settingsKey.empty()) {
        // The restored state is stored back at once, so the key exists from the first start.
        auto& store = gameObject()->engine().settings();
        // Assigned directly and not through Set, so no event is raised. An absent key, or a number
        // other than 1, means off.
        on = store.GetInt(settingsKey, 0) == 1;
        store.SetInt(settingsKey, on ? 1 : 0);
        store.Flush();
    }
    ShowHandle();
}

void ToggleSwitch::ShowHandle() {
    if (onSprite.empty() && offSprite.empty()) return;
    if (auto* image = gameObject()->GetComponent<Image>()) image->sprite = on ? onSprite : offSprite;
}

void ToggleSwitch::Set(bool value) {
    if (value == on) return;
    on = value;
    if (!settingsKey.empty()) {
        auto& store = gameObject()->engine().settings();
        store.SetInt(settingsKey, on ? 1 : 0);
        store.Flush();
    }
    ShowHandle();
    if (on)
        onToggleOn.Invoke();
    else
        onToggleOff.Invoke();
}

}  // namespace engine
