// pg-baseline: the spin transaction as a plain libpq program would write it against the same
// PostgreSQL database: one session per client, each spin its own transaction (the conditional
// debit with its new balance, the ledger row) committed on its own, synchronous_commit on. No
// network to players, no maths, no JSON: what one-commit-per-spin allows at best, the
// measure the game server's group commit is held against.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "LoadCommands.h"
#include "services/common/ServiceDb.h"
#include "services/game/SlotMaths.h"
#include "services/game/SpinLedger.h"
#include "services/game/SpinMessages.h"

#ifdef CASINO_WITH_POSTGRES
#include <libpq-fe.h>
#endif

namespace loadgen {

#ifndef CASINO_WITH_POSTGRES

// Keeps the command linkable in builds without libpq. Status 2 sets this case apart from the 1
// that a run with failed spins returns.
int PgBaseline(const Args&) {
    std::fprintf(stderr, "built without PostgreSQL\n");
    return 2;
}

#else

namespace {

// Takes over the result and clears it, so it suits statements whose rows are not needed. A null
// result, which libpq returns when it cannot even send, reads as a fatal error and gives false.
bool Ok(PGresult* result) {
    ExecStatusType status = PQresultStatus(result);
    bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    PQclear(result);
    return ok;
}

}  // namespace

int PgBaseline(const Args& args) {
    using Clock = std::chrono::steady_clock;
    // Used both by ServiceDb and by PQconnectdb, so it has to be a PostgreSQL connection string.
    std::string uri = Get(args, "db");
    { services::ServiceDb db(uri); services::SpinLedger schema(db); }  // the services' own tables
    int clients = static_cast<int>(Number(args, "users", 50));
    std::string prefix = Get(args, "prefix", "load-");
    auto millis = std::chrono::milliseconds(Number(args, "millis", 5000));
    services::SlotMaths maths(1);
    std::vector<std::string> outcomes;
    // Built before the clock starts, so making them costs the timed spins nothing. The threads
    // only read them and therefore share them without a lock.
    for (int i = 0; i < 256; ++i) outcomes.push_back(services::SpinMessages::OutcomeRecord(maths.Spin()));

    // Each thread writes to its own index in both vectors, and the totals are taken after the
    // join.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::vector<long long> failures(static_cast<std::size_t>(clients), 0);
    auto begin = Clock::now();
    auto end = begin + millis;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            PGconn* conn = PQconnectdb(uri.c_str());
            if (PQstatus(conn) != CONNECTION_OK) {
                // A client that cannot connect counts as one failure and adds no latency. PQfinish
                // is still required, because libpq allocates the connection object even when
                // connecting fails.
                failures[static_cast<std::size_t>(c)] = 1;
                PQfinish(conn);
                return;
            }
            Ok(PQexec(conn, "SET synchronous_commit = on"));
            // Prepared statements belong to a session, so every thread prepares its own pair. The
            // balance test compares with the whole bet, not with the net change, so a winning spin
            // still needs the full stake in the account.
            Ok(PQprepare(conn, "debit",
                         "UPDATE users SET balance_cents = balance_cents + $1 WHERE id = $2 AND balance_cents >= $3"
                         " RETURNING balance_cents", 3, nullptr));
            Ok(PQprepare(conn, "record",
                         "INSERT INTO spins(user_id, bet_cents, paid_win_cents, free_games, free_win_cents,"
                         " balance_after_cents, outcome, created_at) VALUES($1, 8000, $2, 0, 0, $3, $4, 1700000000)"
                         " RETURNING id", 4, nullptr));
            std::string id = UserId(prefix, c);
            long long n = 0;
            while (Clock::now() < end) {
                auto start = Clock::now();
                // Wins cycle through 0, 4000 and 8000, making the changes -8000, -4000 and 0.
                // Starting from 100000, three spins leave 88000. The win does not come from the
                // stored outcome text.
                std::string won = std::to_string((n % 3) * 4000);
                std::string change = std::to_string((n % 3) * 4000 - 8000);
                const char* debit[] = {change.c_str(), id.c_str(), "8000"};
                bool ok = Ok(PQexec(conn, "BEGIN"));
                PGresult* debited = PQexecPrepared(conn, "debit", 3, debit, nullptr, nullptr, 0);
                // An update that matches no row still succeeds, so the row count is what reveals
                // an unknown player or a balance below 8000.
                ok = ok && PQresultStatus(debited) == PGRES_TUPLES_OK && PQntuples(debited) == 1;
                // Copied into a string before PQclear, which frees the memory PQgetvalue points
                // into.
                std::string balance = ok ? PQgetvalue(debited, 0, 0) : "0";
                PQclear(debited);
                const char* record[] = {id.c_str(), won.c_str(), balance.c_str(), outcomes[static_cast<std::size_t>(n % 256)].c_str()};
                ok = ok && Ok(PQexecPrepared(conn, "record", 4, record, nullptr, nullptr, 0));
                // The closing statement is sent whatever happened before, so the session is ready
                // for the next BEGIN. The trailing test keeps a spin failed even when its ROLLBACK
                // succeeds.
                ok = Ok(PQexec(conn, ok ? "COMMIT" : "ROLLBACK")) && ok;
                if (!ok) ++failures[static_cast<std::size_t>(c)];
                latencies[static_cast<std::size_t>(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                ++n;
            }
            PQfinish(conn);
        });
    }
    for (std::thread& thread : threads) thread.join();
    // Measured to the last join, so it includes connecting, preparing and any spin that finishes
    // after the deadline.
    double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    std::vector<double> all;
    long long failed = 0;
    for (std::size_t c = 0; c < latencies.size(); ++c) {
        all.insert(all.end(), latencies[c].begin(), latencies[c].end());
        failed += failures[c];
    }
    // Failed spins were timed as well, so they are part of this count and of the percentiles.
    std::size_t spins = all.size();
    std::printf("clients %d spins %zu seconds %.2f spins/s %.0f p50 %.2f ms p99 %.2f ms failed %lld\n", clients, spins,
                elapsed, elapsed > 0 ? static_cast<double>(spins) / elapsed : 0.0, Percentile(all, 0.5),
                Percentile(all, 0.99), failed);
    return failed == 0 ? 0 : 1;
}

#endif

}  // namespace loadgen
