#pragma once
// Balances and the spin record. A spin's debit, its whole win (free games included) and its
// record are written together (one transaction, or one savepoint of the writer's batch), so
// a failure anywhere leaves the balance as it was.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/game/SlotTypes.h"

namespace services {

class ServiceDb;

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

struct Booking {
    BookingStatus status = BookingStatus::UnknownUser;
    SettledSpin spin;
};

class SpinLedger {
public:
    explicit SpinLedger(ServiceDb& db);

    std::optional<long long> BalanceCents(const std::string& userId);

    // One transaction per spin, statements prepared per call: the design before the ledger
    // writer, kept selectable as the measured baseline. Checks the balance, then asks `play`
    // for the outcome (only when the bet is covered) and books it. Throws on a database
    // failure, with nothing written.
    Booking Book(const std::string& userId, int bet, const std::function<SpinOutcome()>& play);

    // The same booking inside a transaction the caller holds (the ledger writer's batch),
    // with the connection's cached statements; the database mutex must be held.
    Booking BookLocked(const std::string& userId, int bet, const std::function<SpinOutcome()>& play);
    std::optional<long long> BalanceLocked(const std::string& userId);

    // The win of one game, in cents, for a bet in whole units.
    static long long PayoutCents(double rate, int bet);

private:
    Booking BookWith(bool cached, const std::string& userId, int bet, const std::function<SpinOutcome()>& play);
    std::optional<long long> BalanceWith(bool cached, bool forBooking, const std::string& userId);

    ServiceDb& db;
};

}  // namespace services
