#pragma once
// A slot game as data: reel geometry, symbols with their art and rates, reel weights, free-game
// awards, the bet table, win tiers and the game's texts. The client's generic slot and the game
// server's maths both play whatever game they are given; Torvan is one such value. Header-only,
// standard library only, shared like the rate rules.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "rules/SlotRates.h"

namespace rules {

enum class SymbolRole {
    Ordinary,  // wins along the leading reels
    Special,   // wins like an ordinary symbol and plays its own win animation and call
    Wild,      // stands in for every winning symbol; carries multipliers in free games
    Scatter,   // pays only through its free-game award, wherever it lands
};

struct SymbolRule {
    std::string name;
    std::string art;        // the symbol's picture
    float iconWidth = 150;  // its icon's width on a strip (the height is the pitch)
    SymbolRole role = SymbolRole::Ordinary;
    GroupRates rates{};     // rates for 3, 4, 5 matching and each one beyond (0 for wild and scatter)
};

struct FreeGameAward {
    int scatters = 0;
    int freeGames = 0;
    double rate = 0;
};

struct BetGroup {
    std::string name;
    std::vector<int> bets;  // the steps, smallest first
};

struct GameTexts {
    std::string title;
    std::string insufficientBalance = "insufficient balance";
};

struct GameArt {
    std::string logo;
    std::string background;
    std::string reelColumn;
    std::vector<std::string> awardPanels;  // one announcement per award, in award order
    std::array<std::string, 3> tierTitles{"title_big_win", "title_super_win", "title_mega_win"};
};

struct GameData {
    std::string id;
    int reels = 0;
    int rows = 0;
    int stripIcons = 0;  // icons on one rolling strip (more than rows)
    float pitch = 150;   // icon height and spacing on a strip
    // Wire id of symbol index i is i + 1.
    std::vector<SymbolRule> symbols;
    // Weight of each symbol index per reel, paid game and free games.
    std::vector<std::vector<int>> paidWeights, freeWeights;
    // Factor of a win covering that many leading reels (index = reels covered; 1 beyond).
    std::vector<int> reelFactors;
    std::vector<FreeGameAward> awards;  // by exact scatter count; more than the last pays like the last
    int tripleChance = 30;              // percent: a winning wild of a free game multiplies by 3, else 2
    std::vector<BetGroup> betGroups;
    std::array<int, 3> winTiers{5, 10, 20};  // big, super, mega: payout at least this many bets
    // The auto-spin choices: counted series, -1 endless, -2 endless fast.
    std::vector<int> autoSpinCounts{10, 50, 100, 500, -1, -2};
    GameTexts texts;
    GameArt art;

    int Cells() const { return reels * rows; }
    int SymbolCount() const { return static_cast<int>(symbols.size()); }
    // The index of the first symbol with this role, or -1.
    int IndexOf(SymbolRole role) const {
        for (std::size_t i = 0; i < symbols.size(); ++i)
            if (symbols[i].role == role) return static_cast<int>(i);
        return -1;
    }
    int ReelFactor(int covered) const {
        return covered >= 0 && covered < static_cast<int>(reelFactors.size()) ? reelFactors[static_cast<std::size_t>(covered)]
                                                                              : 1;
    }
    // Rate of symbol index s for n matching cells, before the reel factor.
    double SymbolRate(int s, int n) const {
        if (s < 0 || s >= SymbolCount() || n < 3 || n > Cells()) return 0;
        const GroupRates& r = symbols[static_cast<std::size_t>(s)].rates;
        if (n == 3) return r.three;
        if (n == 4) return r.four;
        return r.five + r.step * (n - 5);
    }
    FreeGameAward AwardFor(int scatters) const {
        if (awards.empty() || scatters < awards.front().scatters) return {};
        FreeGameAward award{};
        for (const FreeGameAward& a : awards)
            if (scatters >= a.scatters) award = a;
        return award;
    }
    bool IsBet(long long bet) const {
        for (const BetGroup& g : betGroups)
            for (int b : g.bets)
                if (b == bet) return true;
        return false;
    }
};

// Torvan: five reels of four rows, ten ordinary symbols in five rate groups, the Torvan
// symbol, wild and scatter; the rates are the shared table of SlotRates.h.
inline const GameData& TorvanGame() {
    static const GameData game = [] {
        GameData g;
        g.id = "torvan";
        g.reels = 5;
        g.rows = 4;
        g.stripIcons = 15;
        g.pitch = 150;
        const std::array<const char*, 13> names{"10",   "9",     "Q",        "J",    "A",    "K",      "deer",
                                                "zebra", "elephant", "lion", "Torvan", "wild", "scatter"};
        const std::array<float, 13> widths{150, 150, 125, 150, 150, 150, 250, 250, 250, 250, 315, 300, 250};
        for (std::size_t i = 0; i < names.size(); ++i) {
            SymbolRule s;
            s.name = names[i];
            s.art = (i < 10 ? "symbol_0" : "symbol_") + std::to_string(i);
            s.iconWidth = widths[i];
            if (i < 10) s.rates = kGroupRates[i / 2];
            g.symbols.push_back(std::move(s));
        }
        g.symbols[10].role = SymbolRole::Special;
        g.symbols[10].rates = kGroupRates[static_cast<std::size_t>(SymbolGroup::Torvan)];
        g.symbols[11].role = SymbolRole::Wild;
        g.symbols[12].role = SymbolRole::Scatter;
        // Tuned with --simulate to a return of about 95.5 % and a hit rate near 47 %. No wild on
        // the first reel, so every win starts on a symbol of its own. Free games carry no
        // scatters (a series never awards another) and more wilds, which bring the multipliers.
        const std::vector<int> paidFirst{32, 32, 26, 26, 22, 22, 18, 18, 14, 14, 10, 0, 4};
        const std::vector<int> paid{32, 32, 26, 26, 22, 22, 18, 18, 14, 14, 10, 8, 4};
        const std::vector<int> freeFirst{56, 56, 52, 52, 44, 44, 36, 36, 28, 28, 20, 0, 0};
        const std::vector<int> free{56, 56, 52, 52, 44, 44, 36, 36, 28, 28, 20, 23, 0};
        g.paidWeights = {paidFirst, paid, paid, paid, paid};
        g.freeWeights = {freeFirst, free, free, free, free};
        g.reelFactors = {1, 1, 1, ReelFactor(3), ReelFactor(4), ReelFactor(5)};
        for (const ScatterAward& a : kScatterAwards) g.awards.push_back({a.scatters, a.freeGames, a.rate});
        g.tripleChance = 30;
        // 80 x the group's number x (1, 2, 4, 6, 10).
        for (int group : {1, 5, 10, 20, 50}) {
            BetGroup b{std::to_string(group) + "C", {}};
            for (int step : {1, 2, 4, 6, 10}) b.bets.push_back(80 * group * step);
            g.betGroups.push_back(std::move(b));
        }
        g.texts.title = "Torvan";
        g.art = {"logo_torvan", "bg_slot", "reel_column",
                 {"panel_free_games_8", "panel_free_games_15", "panel_free_games_20"}};
        return g;
    }();
    return game;
}

}  // namespace rules
