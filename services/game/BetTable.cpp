/*
 * Leaves the check to the given game's own IsBet.
 */
#include "services/game/BetTable.h"

namespace services {

bool BetTable::IsValid(long long bet, const rules::GameData& game) { return game.IsBet(bet); }

}  // namespace services
