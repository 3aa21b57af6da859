#pragma once
// A one-of-many highlight for a group of buttons: each selector class keeps a static list of
// its live instances; a tap on one of them gives it the selected picture and every other
// instance of the same class the plain one. What the button does is bound separately.
#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ui.h"

template <class Derived>
class SpriteSelector : public engine::ComponentOf<Derived> {
public:
    engine::Image* image = nullptr;

    void Awake() override {
        Registry().push_back(static_cast<Derived*>(this));
        auto* owner = this->gameObject();
        image = owner->template GetComponent<engine::Image>();
        if (auto* button = owner->template GetComponent<engine::Button>()) {
            this->Keep(button->onClick.AddListener([this] { Tapped(); }));
        }
    }
    void OnDestroy() override {
        auto& list = Registry();
        list.erase(std::remove(list.begin(), list.end(), static_cast<Derived*>(this)), list.end());
    }
    // Walks the class's list in registration order; the tapped one is selected.
    void Tapped() {
        auto list = Registry();
        for (Derived* entry : list) entry->SetSprite(entry == this);
    }

protected:
    static std::vector<Derived*>& Registry() { return Derived::RegistryList(); }
};
