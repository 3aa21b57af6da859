#include "app/reels/WinTierRule.h"

WinTier WinTierRule::Select(double payout, int bet) {
    const int big = 5 * bet;
    const int super = 10 * bet;
    const int mega = 20 * bet;
    if (payout >= mega) return WinTier::Mega;
    if (payout >= super) return WinTier::Super;
    if (payout >= big) return WinTier::Big;
    return WinTier::None;
}
