/*
 * Settles spins against the players' balances and writes their ledger rows. Prepare works out
 * cents and record text without the database; BookLocked and BookAllLocked then apply them in a
 * transaction the caller already holds, while Book opens one for a single spin. Whether the
 * balance covers the bet is decided inside the UPDATE, so no other booking can slip in between
 * check and debit. A refused spin writes nothing and is reported by its status, not by an
 * exception.
 */
#include "services/game/SpinLedger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>

#include "services/common/PgConnection.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqliteConnection.h"
#include "services/common/SqlStatement.h"
#include "services/game/SpinMessages.h"

namespace services {
namespace {

long long NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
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
    // By player, then id: a player's spin history is read a page at a time by key (newest
    // first, below the last id shown). Each booked spin writes this index too.
    db.Exec("CREATE INDEX IF NOT EXISTS spins_user ON spins(user_id, id)");
}

std::optional<long long> SpinLedger::BalanceCents(const std::string& userId) {
    ReaderPool::Lease reader = db.Readers().Take();
    return BalanceWith(reader.Statements(), userId);
}

// No value means there is no such user; a balance of 0 is still a value. The booking methods rely
// on this to tell an unknown user from one who is short of money.
std::optional<long long> SpinLedger::BalanceWith(StatementCache& statements, const std::string& userId) {
    SqlStatement query(statements, "SELECT balance_cents FROM users WHERE id = ?");
    query.Bind(1, userId);
    if (!query.Step()) {
        return std::nullopt;
    }
    return query.Int64(0);
}

long long SpinLedger::PayoutCents(double rate, int bet) {
    // Halves round away from zero: rate 0.125 at bet 1 is 12.5 cents and pays 13. Games are
    // rounded one by one, so two such free games pay 26 cents, not 25.
    return std::llround(rate * static_cast<double>(bet) * 100.0);
}

void SpinLedger::Prepare(SpinBooking& booking, const std::string& userId, int bet, SpinOutcome outcome) {
    SettledSpin& spin = booking.spin;
    spin.userId = userId;
    spin.bet = bet;
    // The outcome is moved here, so everything below has to read spin.outcome and not the
    // parameter.
    spin.outcome = std::move(outcome);
    spin.paidCents = PayoutCents(spin.outcome.paid.rate, bet);
    // A booking is reused from spin to spin: without this and the reset below, the last spin's
    // free wins would be added to this one's.
    spin.freeCents.clear();
    booking.freeTotalCents = 0;
    for (const GameResult& game : spin.outcome.freeGames) {
        spin.freeCents.push_back(PayoutCents(game.rate, bet));
        booking.freeTotalCents += spin.freeCents.back();
    }
    booking.record = SpinMessages::OutcomeRecord(spin.outcome);
    booking.createdAt = NowSeconds();
    // The id, balance and status are placeholders until the booking sets them.
    booking.status = BookingStatus::UnknownUser;
    spin.spinId = 0;
    spin.balanceCents = 0;
}

void SpinLedger::BookLocked(SpinBooking& booking) { BookLocked(db.Handle(), booking); }

void SpinLedger::BookAllLocked(const std::vector<SpinBooking*>& bookings) { BookAllLocked(db.Handle(), bookings); }

void SpinLedger::BookLocked(SqlConnection& connection, SpinBooking& booking) {
    SettledSpin& spin = booking.spin;
    StatementCache& statements = connection.Statements();
    const long long betCents = static_cast<long long>(spin.bet) * 100;
    // The bet and the whole win in one step, only when the balance covers the bet.
    SqlStatement debit(statements,
                       "UPDATE users SET balance_cents = balance_cents + ?1 "
                       "WHERE id = ?2 AND balance_cents >= ?3 RETURNING balance_cents");
    // The net change goes in at once: bet 2 with wins of 300 and 150 cents adds 250. The condition
    // looks at the bet alone, so a balance of 100 cents is refused that bet even though the win
    // would cover it.
    debit.Bind(1, static_cast<std::int64_t>(spin.paidCents + booking.freeTotalCents - betCents))
        .Bind(2, spin.userId)
        .Bind(3, static_cast<std::int64_t>(betCents));
    if (!debit.Step()) {
        // No row came back either because the user is missing or because the balance is too low; a
        // second read tells which.
        booking.status = BalanceWith(statements, spin.userId) ? BookingStatus::InsufficientBalance
                                                              : BookingStatus::UnknownUser;
        return;
    }
    spin.balanceCents = debit.Int64(0);
    // Runs the update to its end, so it is not left half-stepped while the insert follows.
    while (debit.Step()) {
    }
    // SQLite names the new row's id without a RETURNING (which buffers the rows it returns).
    const bool sqlite = db.Dialect() == SqlDialect::Sqlite;
    SqlStatement record(statements,
                        sqlite ? "INSERT INTO spins(user_id, bet_cents, paid_win_cents, free_games, free_win_cents, "
                                 "balance_after_cents, outcome, created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"
                               : "INSERT INTO spins(user_id, bet_cents, paid_win_cents, free_games, free_win_cents, "
                                 "balance_after_cents, outcome, created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
    record.Bind(1, spin.userId)
        .Bind(2, static_cast<std::int64_t>(betCents))
        .Bind(3, static_cast<std::int64_t>(spin.paidCents))
        .Bind(4, static_cast<int>(spin.outcome.freeGames.size()))
        .Bind(5, static_cast<std::int64_t>(booking.freeTotalCents))
        .Bind(6, static_cast<std::int64_t>(spin.balanceCents))
        .Bind(7, booking.record)
        .Bind(8, static_cast<std::int64_t>(booking.createdAt));
    // The SQLite id belongs to the connection's latest insert, so it is read before anything else
    // is inserted there. The cast holds because the dialect was checked. On the other branch the
    // id is read while the statement still stands on its returned row.
    if (sqlite) {
        record.Run();
        spin.spinId = static_cast<SqliteConnection&>(connection).LastInsertId();
    } else {
        record.Step();
        spin.spinId = record.Int64(0);
        record.Run();
    }
    booking.status = BookingStatus::Settled;
}

void SpinLedger::BookAllLocked(SqlConnection& connection, const std::vector<SpinBooking*>& bookings) {
    // Without PostgreSQL's pipeline the spins are booked one after another in the order given.
    if (db.Dialect() != SqlDialect::Postgres) {
        for (SpinBooking* booking : bookings) BookLocked(connection, *booking);
        return;
    }
    // The debit and the ledger row of one spin in one statement; each spin sees the balance
    // the one before it left, also for the same player twice in a batch.
    static constexpr const char* kBook =
        "WITH debit AS (UPDATE users SET balance_cents = balance_cents + ?1 WHERE id = ?2 AND balance_cents >= ?3"
        " RETURNING balance_cents)"
        " INSERT INTO spins(user_id, bet_cents, paid_win_cents, free_games, free_win_cents, balance_after_cents,"
        " outcome, created_at) SELECT CAST(?2 AS TEXT), CAST(?3 AS BIGINT), CAST(?4 AS BIGINT), CAST(?5 AS BIGINT),"
        " CAST(?6 AS BIGINT), balance_cents, CAST(?7 AS TEXT), CAST(?8 AS BIGINT) FROM debit"
        " RETURNING id, balance_after_cents";
    // In the order of the players' ids (each player's spins in their own order): two instances
    // booking batches of the same players then lock their rows in the same order, rather than
    // each holding one the other waits for until PostgreSQL aborts one as a deadlock.
    std::vector<std::size_t> order(bookings.size());
    // Positions are sorted rather than the bookings, so the caller's list keeps its order and the
    // answers can be traced back. Users b, a, b give the order 1, 0, 2.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return bookings[a]->spin.userId < bookings[b]->spin.userId;
    });
    std::vector<std::vector<std::string>> params;
    params.reserve(bookings.size());
    for (std::size_t index : order) {
        const SpinBooking* booking = bookings[index];
        const SettledSpin& spin = booking->spin;
        const long long betCents = static_cast<long long>(spin.bet) * 100;
        // The values stand in the order of ?1 to ?8 in kBook: net change, user, bet, paid win,
        // number of free games, free win, record, time. They travel as text, which is why the
        // statement casts those it selects.
        params.push_back({std::to_string(spin.paidCents + booking->freeTotalCents - betCents), spin.userId,
                          std::to_string(betCents), std::to_string(spin.paidCents),
                          std::to_string(spin.outcome.freeGames.size()), std::to_string(booking->freeTotalCents),
                          booking->record, std::to_string(booking->createdAt)});
    }
    std::vector<std::optional<PgConnection::Row>> rows = PgConnection::Pipeline(connection, kBook, params);
    for (std::size_t i = 0; i < order.size(); ++i) {
        SpinBooking& booking = *bookings[order[i]];
        // No row for a spin means its debit matched nobody, so there was nothing to insert. The
        // balance read here comes after the whole batch has run, but only whether the user exists
        // matters, and no booking changes that.
        if (i >= rows.size() || !rows[i]) {
            booking.status = BalanceWith(connection.Statements(), booking.spin.userId) ? BookingStatus::InsufficientBalance
                                                                               : BookingStatus::UnknownUser;
            continue;
        }
        // The columns follow the RETURNING list: first the id, then the balance after the spin.
        booking.spin.spinId = std::stoll((*rows[i])[0]);
        booking.spin.balanceCents = std::stoll((*rows[i])[1]);
        booking.status = BookingStatus::Settled;
    }
}

void SpinLedger::Book(SpinBooking& booking) {
    // The mutex is taken before the transaction starts and, being declared first, is released
    // after the transaction object is gone. If booking throws, Commit is not reached.
    std::lock_guard lock(db.Mutex());
    ServiceDb::Transaction transaction(db);
    BookLocked(booking);
    transaction.Commit();
}

}  // namespace services
