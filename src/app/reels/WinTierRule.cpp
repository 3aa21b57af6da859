#include "app/reels/WinTierRule.h"

WinTier WinTierRule::Select(float payout, int bet, const std::array<int, 3>& tiers) {
    const int big = tiers[0] * bet;
    const int super = tiers[1] * bet;
    const int mega = tiers[2] * bet;
    if (payout >= static_cast<float>(mega)) return WinTier::Mega;
    if (payout >= static_cast<float>(super)) return WinTier::Super;
    if (payout >= static_cast<float>(big)) return WinTier::Big;
    return WinTier::None;
}
