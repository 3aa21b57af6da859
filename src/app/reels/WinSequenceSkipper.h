#pragma once
// Tap-to-skip on the win display. The scene puts it on the full-screen win panels, so any
// tap while a panel is up is a tap on the panel.
#include "engine/Component.h"
#include "engine/Input.h"

class WinSequenceSkipper : public engine::ComponentOf<WinSequenceSkipper>, public engine::IPointerHandler {
public:
    // Shared by every win panel; each tier sequence clears it when it starts.
    static bool SkipRequested;

    void OnPointerClick() override { SkipRequested = true; }
    // A touch on the screen reaches no control, yet lands on the panel that covers it.
    void Update() override;
};
