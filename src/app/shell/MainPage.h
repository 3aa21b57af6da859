#pragma once
#include "engine/Engine.h"

// The lobby's entry into the in-house slot.
class MainPage : public engine::ComponentOf<MainPage> {
public:
    void LoadtorvanChoose() { gameObject()->engine().LoadScene("TorvanChooseRoom"); }
};
