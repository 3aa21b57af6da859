#pragma once
// Highlight of the chosen button of a lobby button group.
#include <string>
#include <vector>

#include "app/ui/SpriteSelector.h"

class ButtonSpriteSelector : public SpriteSelector<ButtonSpriteSelector> {
public:
    static std::vector<ButtonSpriteSelector*> allButtons;
    static std::vector<ButtonSpriteSelector*>& RegistryList() { return allButtons; }

    std::string whiteSprite;
    std::string blackSprite;

    void SetSprite(bool isSelected) {
        if (image) image->sprite = isSelected ? blackSprite : whiteSprite;
    }
};
