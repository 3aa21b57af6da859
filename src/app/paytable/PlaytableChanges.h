#pragma once
// Switches the slot screen's paytable between its two pages, one shown at a time.
#include "engine/Engine.h"

class PlaytableChanges : public engine::ComponentOf<PlaytableChanges> {
public:
    engine::GameObject* PlayTable = nullptr;
    engine::GameObject* FreeGames = nullptr;

    // Each press shows the other page; the first shows PlayTable.
    void ChangeImages();
    bool Changes() const { return changes; }

private:
    bool changes = true;
};
