#pragma once
// Which celebration a payout earns: big from five times the bet, super from ten, mega from
// twenty. The products are whole numbers compared with the payout as a double (a float would
// round payouts above 2^24).
enum class WinTier { None, Big, Super, Mega };

class WinTierRule {
public:
    static WinTier Select(double payout, int bet);
};
