// floor: what the disk and SQLite allow at best, the ceiling for any server of this ledger:
// one thread doing only the spin transaction's SQL (balance read, balance write, ledger row)
// for players in turn, one durable commit per batch of 50, with the services' own pragmas
// and schema. No network, no maths, no JSON: the outcomes are made before the clock starts.
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "LoadCommands.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"
#include "services/game/SlotMaths.h"
#include "services/game/SpinLedger.h"
#include "services/game/SpinMessages.h"

namespace loadgen {

int Floor(const Args& args) {
    using Clock = std::chrono::steady_clock;
    services::ServiceDb db(Get(args, "db"));
    services::SpinLedger schema(db);  // the spins table as the game server makes it
    int users = static_cast<int>(Number(args, "users", 50));
    int batch = static_cast<int>(Number(args, "batch", 50));
    std::string prefix = Get(args, "prefix", "load-");
    auto millis = std::chrono::milliseconds(Number(args, "millis", 5000));
    constexpr long long kMaxSpins = 50000000;

    services::SlotMaths maths(1);
    std::vector<std::string> outcomes;
    for (int i = 0; i < 1024; ++i) outcomes.push_back(services::SpinMessages::OutcomeRecord(maths.Spin()));
    std::vector<std::string> ids;
    for (int i = 0; i < users; ++i) ids.push_back(UserId(prefix, i));

    std::lock_guard lock(db.Mutex());
    auto& cache = db.Statements();
    long long spins = 0;
    auto begin = Clock::now();
    auto end = begin + millis;
    while (spins < kMaxSpins && Clock::now() < end) {
        services::ServiceDb::Transaction transaction(db);
        for (int i = 0; i < batch; ++i, ++spins) {
            const std::string& id = ids[static_cast<std::size_t>(spins % users)];
            services::SqlStatement read(cache, "SELECT balance_cents FROM users WHERE id = ?");
            read.Bind(1, id);
            if (!read.Step()) throw std::runtime_error("no player " + id);
            long long balance = read.Int64(0) - 8000 + (spins % 3) * 4000;
            services::SqlStatement(cache, "UPDATE users SET balance_cents = ? WHERE id = ?")
                .Bind(1, static_cast<std::int64_t>(balance)).Bind(2, id).Run();
            services::SqlStatement(cache,
                                   "INSERT INTO spins(user_id, bet_cents, paid_win_cents, free_games, free_win_cents, "
                                   "balance_after_cents, outcome, created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?)")
                .Bind(1, id).Bind(2, std::int64_t{8000}).Bind(3, std::int64_t{0}).Bind(4, 0).Bind(5, std::int64_t{0})
                .Bind(6, static_cast<std::int64_t>(balance)).Bind(7, outcomes[static_cast<std::size_t>(spins % 1024)])
                .Bind(8, std::int64_t{1700000000})
                .Run();
        }
        transaction.Commit();
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    std::printf("floor batch %d spins %lld seconds %.2f spins/s %.0f\n", batch, spins, elapsed,
                elapsed > 0 ? static_cast<double>(spins) / elapsed : 0.0);
    return 0;
}

}  // namespace loadgen
