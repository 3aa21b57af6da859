/*
 * Stores the chosen language, then pushes it through the components already loaded: text tables
 * and home pictures re-apply themselves, and tab buttons take a new language mark and picture. The
 * tab bar's reset pictures are worked out last, from the tabs' own sprites. ApplyToScreen takes no
 * argument and reads the flag back from the settings, so the flag has to be stored before it runs.
 */
#include "app/i18n/LanguageSwitch.h"

#include "app/i18n/BurmeseMainMenu.h"
#include "app/i18n/HomeScreenSelecterHelper.h"
#include "app/i18n/TextTable.h"
#include "app/i18n/TorvanBurmese.h"
#include "app/shell/GoBackToMain.h"
#include "app/ui/BotButtonSelector.h"
#include "engine/Log.h"

void LanguageSwitch::SetLanguage(bool burmese) {
    auto& eng = gameObject()->engine();
    i18n::SetBurmese(eng.settings(), burmese);
    engine::Log::Info(burmese ? "Language: Burmese" : "Language: English");
    ApplyToScreen();
}

void LanguageSwitch::ApplyToScreen() {
    auto& eng = gameObject()->engine();
    for (auto* table : eng.FindComponents<BurmeseMainMenu>()) table->Apply();
    for (auto* table : eng.FindComponents<TorvanBurmese>()) table->Apply();
    for (auto* home : eng.FindComponents<HomeScreenSelecterHelper>()) home->Apply();
    bool burmese = i18n::IsBurmese(eng.settings());
    for (auto* tab : eng.FindComponents<BotButtonSelector>()) {
        tab->Language.assign(1, burmese ? '1' : '0');  // one character: GCC 12 sees a false overlap in the const char* assignment
        // Passing the tab's current selection back keeps that selection while its picture is
        // chosen again under the new Language.
        tab->SetSprite(tab->Selected());
    }
    if (!tabBar) return;
    // The tab bar's back step puts these pictures back: they are the language's plain ones.
    auto plain = [burmese](BotButtonSelector* tab, bool selected) {
        if (!tab) return std::string();
        // The names run opposite ways: a selected tab takes the White sprite in Burmese but the
        // black one in English.
        if (burmese) return selected ? tab->BurmeseWhiteSprite : tab->BurmeseBlackSprite;
        return selected ? tab->blackSprite : tab->whiteSprite;
    };
    auto selectorOf = [](engine::Image* image) {
        return image ? image->gameObject()->GetComponent<BotButtonSelector>() : nullptr;
    };
    // Only the main menu counts as selected here, because the back step returns to it.
    tabBar->MainMenuSprite = plain(selectorOf(tabBar->MainMenuImage), true);
    tabBar->PromotionsSprite = plain(selectorOf(tabBar->PromotionsImage), false);
    tabBar->WalletSprite = plain(selectorOf(tabBar->WalletImage), false);
    tabBar->ProfileSprite = plain(selectorOf(tabBar->ProfileImage), false);
}
