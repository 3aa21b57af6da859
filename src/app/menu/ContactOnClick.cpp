/*
 * Connects the button's click to LinkPolicy, which is given Link as it stands at the time of the
 * click.
 */
#include "app/menu/ContactOnClick.h"

#include <memory>

#include "app/account/LinkPolicy.h"

void ContactOnClick::Awake() {
    if (!button) return;
    std::weak_ptr<engine::Component> self = weak_from_this();
    Keep(button->onClick.AddListener([this, self] {
        // A click that comes after this component is gone finds self expired and does not touch
        // the captured this.
        if (self.lock()) OnButtonClick();
    }));
}

void ContactOnClick::OnButtonClick() { LinkPolicy::Open(gameObject()->engine().links(), Link); }
