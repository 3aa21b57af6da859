#pragma once
// The settings' language choice: stores the flag and applies it at once to the open screen
// (its text tables, home picture and tab pictures), not only at the next start.
#include "engine/Engine.h"

class GoBackToMain;

class LanguageSwitch : public engine::ComponentOf<LanguageSwitch> {
public:
    GoBackToMain* tabBar = nullptr;  // its icon reset pictures follow the language

    void SetLanguage(bool burmese);
    // Re-applies everything on the open screen that depends on the flag.
    void ApplyToScreen();
};
