#pragma once
// Where a finger would land to touch an object, and whether the object gets that touch:
// the centre of its drawn rectangle, through the same hit testing as a real touch.
#include <string>

#include "engine/Engine.h"

namespace automation {

struct TouchReach {
    enum class Kind {
        Reached,      // a touch at the centre reaches the object (or lands harmlessly on nothing)
        OffScreen,    // the centre lies outside the screen
        Untouchable,  // the object takes touches, but nothing takes one at its centre
        Covered,      // another touch target takes the touch
    };
    Kind kind = Kind::Reached;
    engine::Vec2 at{};
    engine::GameObject* taker = nullptr;  // what takes the touch instead (Covered)
    std::string coveredBy;                // its automation id, or its name

    static TouchReach Of(engine::Engine& eng, engine::GameObject& target);
};

}  // namespace automation
