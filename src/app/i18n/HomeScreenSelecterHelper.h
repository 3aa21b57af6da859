#pragma once
// The lobby's home picture in the chosen language.
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"

class HomeScreenSelecterHelper : public engine::ComponentOf<HomeScreenSelecterHelper> {
public:
    engine::Image* image = nullptr;
    std::string BurmeseSprite;
    std::string EnglishSprite;

    void Start() override { Apply(); }
    void Apply();
};
