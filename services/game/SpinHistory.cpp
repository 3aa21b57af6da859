/*
 * Reads one page of a player's spins by key. The query asks for one row more than the page holds,
 * and that row only decides whether there is a next page: it is not returned.
 */
#include "services/game/SpinHistory.h"

#include <algorithm>
#include <limits>

#include "services/common/ReaderPool.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace services {

SpinHistoryPage SpinHistory::Page(ServiceDb& db, const std::string& userId, std::optional<std::int64_t> before,
                                  int size) {
    size = std::clamp(size, 1, kMaxPage);
    // Declared before the query, so the query is destroyed first and never outlives its lease.
    ReaderPool::Lease reader = db.Readers().Take();
    // One row past the page tells whether an older page follows.
    SqlStatement query(reader.Statements(),
                       "SELECT id, created_at, bet_cents, paid_win_cents + free_win_cents, free_games, "
                       "balance_after_cents FROM spins WHERE user_id = ?1 AND id < ?2 ORDER BY id DESC LIMIT ?3");
    query.Bind(1, userId)
        .Bind(2, before.value_or(std::numeric_limits<std::int64_t>::max()))
        .Bind(3, size + 1);
    SpinHistoryPage page;
    page.spins.reserve(static_cast<std::size_t>(size));
    while (query.Step()) {
        if (static_cast<int>(page.spins.size()) == size) {
            // With size 20 the 21st row lands here: the key is the 20th spin's id, and since the
            // query takes ids below it, the next page starts with that 21st row.
            page.nextBefore = page.spins.back().id;
            while (query.Step()) {
            }
            break;
        }
        page.spins.push_back({query.Int64(0), query.Int64(1), query.Int64(2), query.Int64(3),
                              static_cast<int>(query.Int64(4)), query.Int64(5)});
    }
    return page;
}

}  // namespace services
