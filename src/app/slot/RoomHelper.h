#pragma once
// The back button of the room-choice and slot screens.
#include "engine/Engine.h"

class RoomHelper : public engine::ComponentOf<RoomHelper> {
public:
    void MainMenu() { gameObject()->engine().LoadScene("MainMenu"); }
};
