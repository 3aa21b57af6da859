// The static lists of the shared selector classes, and the language-dependent pictures.
#include "app/ui/BotButtonSelector.h"
#include "app/ui/ButtonSpriteSelector.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"

std::vector<ButtonSpriteSelector*> ButtonSpriteSelector::allButtons;
std::vector<BotButtonSelector*> BotButtonSelector::botallButtons;

void BotButtonSelector::Start() { Language = gameObject()->engine().settings().GetString("Language", "1"); }

void BotButtonSelector::SetSprite(bool isSelected) {
    selected = isSelected;
    if (!image) return;
    if (Language == "1") {
        image->sprite = isSelected ? BurmeseWhiteSprite : BurmeseBlackSprite;
        return;
    }
    image->sprite = isSelected ? blackSprite : whiteSprite;
}
