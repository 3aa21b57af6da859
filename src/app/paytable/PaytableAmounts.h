#pragma once
// The paytable's live figures: what each symbol group pays, in coins at the bet now chosen,
// for three, four and five matching symbols over as many reels (the reel factor applied, as
// the game server pays it), what each further matching symbol adds, and what three, four
// and five scatters pay beside their free games. Filled each time the paytable opens.
#include <array>
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"

class PaytableAmounts : public engine::ComponentOf<PaytableAmounts> {
public:
    static constexpr int kGroups = 6;  // highest first: Torvan, elephant and lion, ... 10 and 9
    static constexpr int kCounts = 3;  // 3, 4 and 5 matching symbols

    // groupPays[g][c]: coins for 3 + c symbols of group g over 3 + c reels.
    std::array<std::array<engine::Text*, kCounts>, kGroups> groupPays{};
    // Coins each matching symbol beyond five adds (before the reel factor).
    std::array<engine::Text*, kGroups> groupSteps{};
    // Coins for 3, 4 and 5 scatters.
    std::array<engine::Text*, kCounts> scatterPays{};
    // "Wins in coins at a bet of N" over the page, and the rule for further symbols under it.
    engine::Text* BetCaption = nullptr;
    engine::Text* StepRule = nullptr;

    // Shows the figures for the bet the slot would play now.
    void Refresh();
    void ShowFor(int bet);

    // What the server pays, in coins, at `bet`.
    static double GroupPay(int group, int symbols, int bet);
    static double GroupStep(int group, int bet);
    static double ScatterPay(int scatters, int bet);
    // Coins as a player reads them: 15, 7.5.
    static std::string Coins(double amount);

    // Where the labels sit on their pages (centres in page pixels, from the top left), over
    // the room the page art leaves for them.
    static engine::Vec2 PayCentre(int group, int count);
    static engine::Vec2 StepCentre(int group);
    static engine::Vec2 RuleCentre();
    static engine::Vec2 CaptionCentre();
    static engine::Vec2 ScatterPayCentre(int count);
    static float PageWidth();
};
