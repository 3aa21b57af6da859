/*
 * Shows one page per tab and checks every frame whether the chosen tab still has something open,
 * tapping the home tab if not.
 */
#include "app/lobby/TabBarPages.h"

#include "app/ui/BotButtonSelector.h"

void TabBarPages::ShowTab(int tab) {
    if (SearchGame) SearchGame->SetActive(false);
    // Tab numbers are one above page indexes: tab 2 shows pages[1], and tab 0 matches none, which
    // closes all.
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) + 1 == tab);
}

void TabBarPages::ShowSearch() {
    if (SearchGame) SearchGame->SetActive(true);
}

bool TabBarPages::Open(std::size_t page) const {
    if (pages[page] && pages[page]->activeSelf()) return true;
    for (const engine::GameObject* o : opensInstead[page])
        if (o && o->activeSelf()) return true;
    return false;
}

void TabBarPages::Update() {
    if (!tabs[0]) return;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        BotButtonSelector* tab = tabs[page + 1];
        if (!tab || !tab->Selected() || Open(page)) continue;
        tabs[0]->Tapped();
        return;
    }
}
