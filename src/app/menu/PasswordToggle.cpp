/*
 * Each click flips one flag, and both the field's content type and the button's eye sprite are set
 * from it.
 */
#include "app/menu/PasswordToggle.h"

#include <memory>

void PasswordToggle::Awake() {
    if (!toggleButton) return;
    std::weak_ptr<engine::Component> self = weak_from_this();
    Keep(toggleButton->onClick.AddListener([this, self] {
        // The weak pointer is checked first because the captured this does not keep the component
        // alive.
        if (self.lock()) TogglePasswordVisibility();
    }));
}

void PasswordToggle::TogglePasswordVisibility() {
    // The flag flips even without a field, but the eye is then left unchanged.
    isPasswordShown = !isPasswordShown;
    if (!passwordInputField) return;
    passwordInputField->contentType = isPasswordShown ? engine::ContentType::Standard : engine::ContentType::Password;
    passwordInputField->ForceLabelUpdate();
    // The eye on the button follows the field.
    if (toggleButton)
        if (auto* eye = toggleButton->gameObject()->GetComponent<engine::Image>())
            eye->sprite = isPasswordShown ? "btn_eye_open" : "btn_eye_closed";
}
