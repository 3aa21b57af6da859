#pragma once
// Which celebration a payout earns: big, super and mega from the game's multiples of the bet
// (Torvan: five, ten and twenty). The products are whole numbers compared with the payout as
// a double (a float would round payouts above 2^24).
#include <array>

enum class WinTier { None, Big, Super, Mega };

class WinTierRule {
public:
    static WinTier Select(double payout, int bet, const std::array<int, 3>& tiers = {5, 10, 20});
};
