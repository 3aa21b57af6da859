#pragma once
// The account ledger: every change of a balance is a row somewhere, written in the same
// transaction as the change. Spins are rows of `spins` (the game server's), payments rows of
// `transactions` (the wallet's, counted once SUCCESS); everything else is a row of
// `account_ledger`: an account's opening balance, the bets and wins of a game page's rounds,
// a balance set through the dev controls. The audit sums all three per account against the
// balance.
#include <cstdint>
#include <string>
#include <vector>

namespace services {

class SqlConnection;

struct LedgerEntry {
    std::string userId;
    const char* type = "";          // "OPENING", "BET", "WIN", "ADJUSTMENT", "BROUGHT_FORWARD"
    std::int64_t amountCents = 0;   // signed: what it added to the balance
    std::int64_t balanceAfterCents = 0;
    std::string gameCode;           // game pages' rounds only
    std::string roundId;            // the same for a round's bet and its win
};

struct LedgerMismatch {
    std::string userId;
    std::int64_t balanceCents = 0;
    std::int64_t ledgerCents = 0;
};

struct LedgerAudit {
    long long accounts = 0;
    std::vector<LedgerMismatch> mismatches;
};

class AccountLedger {
public:
    // Creates the table. A database that had accounts before it existed gets one
    // "BROUGHT_FORWARD" row per account for whatever its other rows do not explain, so the
    // audit starts from the balances as they were found.
    static void CreateTable(SqlConnection& handle);
    // Appends one row; the caller's transaction holds it together with the balance change.
    static void Append(SqlConnection& handle, const LedgerEntry& entry);
    // Every account's rows summed against its balance, in one read transaction of the caller.
    static LedgerAudit Audit(SqlConnection& handle);
    // The audit of the database at `location` (a path, sqlite:PATH or postgresql://...) over
    // a read-only connection of its own; throws std::runtime_error when it cannot be read.
    static LedgerAudit AuditFile(const std::string& location);
};

}  // namespace services
