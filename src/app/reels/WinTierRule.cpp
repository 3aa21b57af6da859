#include "app/reels/WinTierRule.h"

WinTier WinTierRule::Select(double payout, int bet, const std::array<int, 3>& tiers) {
    const int big = tiers[0] * bet;
    const int super = tiers[1] * bet;
    const int mega = tiers[2] * bet;
    if (payout >= mega) return WinTier::Mega;
    if (payout >= super) return WinTier::Super;
    if (payout >= big) return WinTier::Big;
    return WinTier::None;
}
