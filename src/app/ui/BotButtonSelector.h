#pragma once
// Highlight of the chosen bottom-bar button, with Burmese pictures when the language flag
// is "1" exactly and English ones otherwise.
#include <string>
#include <vector>

#include "app/ui/SpriteSelector.h"

class BotButtonSelector : public SpriteSelector<BotButtonSelector> {
public:
    static std::vector<BotButtonSelector*> botallButtons;
    static std::vector<BotButtonSelector*>& RegistryList() { return botallButtons; }

    std::string whiteSprite;
    std::string blackSprite;
    std::string BurmeseWhiteSprite;
    std::string BurmeseBlackSprite;
    std::string Language;

    void Start() override;
    void SetSprite(bool isSelected);
    bool Selected() const { return selected; }

private:
    bool selected = false;
};
