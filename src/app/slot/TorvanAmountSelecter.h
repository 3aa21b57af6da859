#pragma once
// Highlight of the chosen bet-group button on the slot screen.
#include <string>
#include <vector>

#include "app/ui/SpriteSelector.h"

class TorvanAmountSelecter : public SpriteSelector<TorvanAmountSelecter> {
public:
    static std::vector<TorvanAmountSelecter*> torvanButtons;
    static std::vector<TorvanAmountSelecter*>& RegistryList() { return torvanButtons; }

    std::string whiteSprite;
    std::string blackSprite;

    void SetSprite(bool isSelected) {
        if (image) image->sprite = isSelected ? blackSprite : whiteSprite;
    }
};
