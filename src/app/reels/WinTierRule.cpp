/*
 * Tests the highest threshold first: a bet of 10 gives 50, 100 and 200, so a payout of 120 is
 * Super.
 */
#include "app/reels/WinTierRule.h"

WinTier WinTierRule::Select(float payout, int bet) {
    const int big = 5 * bet;
    const int super = 10 * bet;
    const int mega = 20 * bet;
    if (payout >= static_cast<float>(mega)) return WinTier::Mega;
    if (payout >= static_cast<float>(super)) return WinTier::Super;
    if (payout >= static_cast<float>(big)) return WinTier::Big;
    return WinTier::None;
}
