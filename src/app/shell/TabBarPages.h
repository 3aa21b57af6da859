#pragma once
// The lobby's tab bar: home closes every page, the other tabs show their own page. The
// chosen tab's highlight is its BotButtonSelector's.
#include <array>

#include "engine/Engine.h"

class TabBarPages : public engine::ComponentOf<TabBarPages> {
public:
    // Promotions, wallet, profile; the search page opens from the header.
    std::array<engine::GameObject*, 3> pages{};
    engine::GameObject* SearchGame = nullptr;

    // 0 = home, 1..3 = the pages.
    void ShowTab(int tab);
    void ShowSearch();
};
