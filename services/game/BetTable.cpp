/*
 * Accepts a bet only if it equals one of the listed products, such as 80 * 5 * 4 = 1600.
 */
#include "services/game/BetTable.h"

#include <initializer_list>

namespace services {

bool BetTable::IsValid(long long bet) {
    for (int group : {1, 5, 10, 20, 50}) {
        for (int step : {1, 2, 4, 6, 10}) {
            if (bet == 80LL * group * step) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace services
