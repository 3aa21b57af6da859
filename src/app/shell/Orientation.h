#pragma once
// Each scene sets its screen orientation through one of these when it starts.
#include "engine/Engine.h"

class SetPortrait : public engine::ComponentOf<SetPortrait> {
public:
    void Start() override { gameObject()->engine().screen().SetOrientationRule(engine::OrientationRule::PortraitOnly); }
};

class SetLandscape : public engine::ComponentOf<SetLandscape> {
public:
    void Start() override { gameObject()->engine().screen().SetOrientationRule(engine::OrientationRule::LandscapeOnly); }
};
