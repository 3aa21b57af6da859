#pragma once
// Balances and the spin record. A spin's debit, its whole win (free games included) and its
// record are written together in one transaction (the ledger writer's batch, or one of its
// own), so a failure anywhere leaves the balance as it was. All of the spin ledger's SQL is
// here; everything else about a spin (its outcome, payouts, record text, answer) is worked
// out before or after, off the writer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/game/SlotTypes.h"

namespace services {

class ServiceDb;
class SqlConnection;
class StatementCache;

struct SettledSpin {
    long long spinId = 0;
    std::string userId;
    int bet = 0;  // whole units
    SpinOutcome outcome;
    long long paidCents = 0;
    std::vector<long long> freeCents;
    long long balanceCents = 0;  // after the spin
};

enum class BookingStatus { Settled, InsufficientBalance, UnknownUser };

// One spin on its way into the ledger: everything but its id and the balance after is set
// before it is booked (see Prepare); booking sets those and the status.
struct SpinBooking {
    BookingStatus status = BookingStatus::UnknownUser;
    SettledSpin spin;
    long long freeTotalCents = 0;
    std::string record;  // the outcome as the ledger keeps it
    long long createdAt = 0;
};

class SpinLedger {
public:
    explicit SpinLedger(ServiceDb& db);

    // The outcome's payouts and record for a bet in whole units, ready to book.
    static void Prepare(SpinBooking& booking, const std::string& userId, int bet, SpinOutcome outcome);

    // Books one prepared spin in the transaction the caller holds, with the connection's
    // cached statements; the database mutex must be held. Throws on a database failure.
    void BookLocked(SpinBooking& booking);
    // A batch's spins, in order, in the caller's transaction: on PostgreSQL one statement per
    // spin, all sent at once; on SQLite BookLocked for each. Throws on a database failure.
    void BookAllLocked(const std::vector<SpinBooking*>& bookings);
    // The same on a writing connection of the caller's own (another PostgreSQL session; see
    // ServiceDb::OpenWriter), in a transaction it holds there; no database mutex.
    void BookLocked(SqlConnection& connection, SpinBooking& booking);
    void BookAllLocked(SqlConnection& connection, const std::vector<SpinBooking*>& bookings);
    // The same booking in a transaction of its own (the per-spin baseline, and a batch's
    // spins one by one after the batch failed). Throws on a database failure, nothing written.
    void Book(SpinBooking& booking);

    // Read on one of the reader connections: never waits for the writer.
    std::optional<long long> BalanceCents(const std::string& userId);
    // Read through the given statements (a reader's, or the writer's inside its lock).
    static std::optional<long long> BalanceWith(StatementCache& statements, const std::string& userId);

    // The win of one game, in cents, for a bet in whole units.
    static long long PayoutCents(double rate, int bet);

private:
    ServiceDb& db;
};

}  // namespace services
