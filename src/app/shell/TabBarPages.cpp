#include "app/shell/TabBarPages.h"

void TabBarPages::ShowTab(int tab) {
    if (SearchGame) SearchGame->SetActive(false);
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) + 1 == tab);
}

void TabBarPages::ShowSearch() {
    if (SearchGame) SearchGame->SetActive(true);
}
