#pragma once
// The lobby's tab bar: home closes every page, the other tabs show their own page. The
// chosen tab's highlight is its BotButtonSelector's; when the chosen tab's page closes by
// any way (its back button, the back key, a pop-up's close), the highlight goes back home.
#include <array>
#include <vector>

#include "engine/Engine.h"

class BotButtonSelector;

class TabBarPages : public engine::ComponentOf<TabBarPages> {
public:
    // Promotions, wallet, profile; the search page opens from the header.
    std::array<engine::GameObject*, 3> pages{};
    engine::GameObject* SearchGame = nullptr;
    // Home, promotions, wallet, profile.
    std::array<BotButtonSelector*, 4> tabs{};
    // What a tab opens when it has no page of its own (the wallet tab opens the wallet's
    // pop-ups): the tab stays chosen while one of these is shown.
    std::array<std::vector<engine::GameObject*>, 3> opensInstead;

    void Update() override;
    // 0 = home, 1..3 = the pages.
    void ShowTab(int tab);
    void ShowSearch();

private:
    bool Open(std::size_t page) const;
};
