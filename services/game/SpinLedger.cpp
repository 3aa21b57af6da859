#include "services/game/SpinLedger.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>

#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"
#include "services/game/SpinMessages.h"

namespace services {
namespace {

long long NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// A statement from the connection's cache, or prepared for this one call (the baseline).
void Prepare(std::optional<SqlStatement>& statement, ServiceDb& db, bool cached, const char* sql) {
    if (cached) {
        statement.emplace(db.Statements(), sql);
    } else {
        statement.emplace(db.Handle(), sql);
    }
}

}  // namespace

SpinLedger::SpinLedger(ServiceDb& db) : db(db) {
    std::lock_guard lock(db.Mutex());
    db.Exec("CREATE TABLE IF NOT EXISTS spins("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL, "
            "bet_cents INTEGER NOT NULL, paid_win_cents INTEGER NOT NULL, "
            "free_games INTEGER NOT NULL, free_win_cents INTEGER NOT NULL, "
            "balance_after_cents INTEGER NOT NULL, outcome TEXT NOT NULL, "
            "created_at INTEGER NOT NULL)");
    // The ledger is only appended to and read by id at run time. An index by player made
    // every spin a write at a random place in it, more than doubling the pages each batch
    // commits; the offline checks that read by player let SQLite index on the fly.
    db.Exec("DROP INDEX IF EXISTS spins_user");
}

std::optional<long long> SpinLedger::BalanceCents(const std::string& userId) {
    std::lock_guard lock(db.Mutex());
    return BalanceWith(false, false, userId);
}

std::optional<long long> SpinLedger::BalanceLocked(const std::string& userId) { return BalanceWith(true, false, userId); }

std::optional<long long> SpinLedger::BalanceWith(bool cached, bool forBooking, const std::string& userId) {
    std::optional<SqlStatement> query;
    // A booking holds the row from this read to its commit, so no other instance's spin or
    // withdrawal can write a balance in between.
    Prepare(query, db, cached,
            forBooking && db.Dialect() == SqlDialect::Postgres
                ? "SELECT balance_cents FROM users WHERE id = ? FOR UPDATE"
                : "SELECT balance_cents FROM users WHERE id = ?");
    query->Bind(1, userId);
    if (!query->Step()) {
        return std::nullopt;
    }
    return query->Int64(0);
}

long long SpinLedger::PayoutCents(double rate, int bet) {
    return std::llround(rate * static_cast<double>(bet) * 100.0);
}

Booking SpinLedger::Book(const std::string& userId, int bet, const std::function<SpinOutcome()>& play) {
    std::lock_guard lock(db.Mutex());
    ServiceDb::Transaction transaction(db);
    Booking booking = BookWith(false, userId, bet, play);
    transaction.Commit();
    return booking;
}

Booking SpinLedger::BookLocked(const std::string& userId, int bet, const std::function<SpinOutcome()>& play) {
    return BookWith(true, userId, bet, play);
}

Booking SpinLedger::BookWith(bool cached, const std::string& userId, int bet,
                             const std::function<SpinOutcome()>& play) {
    Booking booking;
    std::optional<long long> balance = BalanceWith(cached, true, userId);
    long long betCents = static_cast<long long>(bet) * 100;
    if (!balance) {
        return booking;
    }
    if (*balance < betCents) {
        booking.status = BookingStatus::InsufficientBalance;
        return booking;
    }
    SettledSpin& spin = booking.spin;
    spin.userId = userId;
    spin.bet = bet;
    spin.outcome = play();
    spin.paidCents = PayoutCents(spin.outcome.paid.rate, bet);
    long long freeTotal = 0;
    for (const GameResult& game : spin.outcome.freeGames) {
        spin.freeCents.push_back(PayoutCents(game.rate, bet));
        freeTotal += spin.freeCents.back();
    }
    spin.balanceCents = *balance - betCents + spin.paidCents + freeTotal;

    std::optional<SqlStatement> update;
    Prepare(update, db, cached, "UPDATE users SET balance_cents = ? WHERE id = ?");
    update->Bind(1, static_cast<std::int64_t>(spin.balanceCents)).Bind(2, userId).Run();
    std::optional<SqlStatement> record;
    Prepare(record, db, cached,
            "INSERT INTO spins(user_id, bet_cents, paid_win_cents, free_games, free_win_cents, "
            "balance_after_cents, outcome, created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
    record->Bind(1, userId)
        .Bind(2, static_cast<std::int64_t>(betCents))
        .Bind(3, static_cast<std::int64_t>(spin.paidCents))
        .Bind(4, static_cast<int>(spin.outcome.freeGames.size()))
        .Bind(5, static_cast<std::int64_t>(freeTotal))
        .Bind(6, static_cast<std::int64_t>(spin.balanceCents))
        .Bind(7, SpinMessages::OutcomeRecord(spin.outcome))
        .Bind(8, static_cast<std::int64_t>(NowSeconds()));
    record->Step();
    spin.spinId = record->Int64(0);
    record->Run();
    booking.status = BookingStatus::Settled;
    return booking;
}

}  // namespace services
