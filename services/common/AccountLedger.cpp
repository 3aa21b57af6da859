#include "services/common/AccountLedger.h"

#include <chrono>
#include <stdexcept>

#include "services/common/SqlStatement.h"

namespace services {
namespace {

bool TableExists(sqlite3* handle, const char* name) {
    SqlStatement find(handle, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    return find.Bind(1, name).Step();
}

// Per account: what its rows add up to. Only the tables this database has take part (a fresh
// one may not have the game server's or the wallet's yet).
std::string MovementsSql(sqlite3* handle) {
    std::string sql = "SELECT user_id, SUM(amount_cents) FROM account_ledger GROUP BY user_id";
    if (TableExists(handle, "spins")) {
        sql += " UNION ALL SELECT user_id, SUM(paid_win_cents + free_win_cents - bet_cents) FROM spins GROUP BY user_id";
    }
    if (TableExists(handle, "transactions")) {
        sql += " UNION ALL SELECT user_id, SUM(CASE transaction_type WHEN 'DEPOSIT' THEN amount_cents"
               " ELSE -amount_cents END) FROM transactions WHERE status = 'SUCCESS' GROUP BY user_id";
    }
    return sql;
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Exec(sqlite3* handle, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &error) == SQLITE_OK) return;
    std::string message = error ? error : sqlite3_errmsg(handle);
    sqlite3_free(error);
    throw std::runtime_error("sql failed: " + message);
}

}  // namespace

void AccountLedger::CreateTable(sqlite3* handle) {
    if (TableExists(handle, "account_ledger")) return;
    // The table and its rows brought forward together: a crash in between leaves neither.
    Exec(handle, "BEGIN IMMEDIATE");
    try {
        Exec(handle,
             "CREATE TABLE account_ledger("
             " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL,"
             " entry_type TEXT NOT NULL, amount_cents INTEGER NOT NULL,"
             " balance_after_cents INTEGER NOT NULL, game_code TEXT, round_id TEXT,"
             " created_ms INTEGER NOT NULL);"
             "CREATE INDEX account_ledger_by_user ON account_ledger(user_id, id);");
        for (const LedgerMismatch& unexplained : Audit(handle).mismatches) {
            Append(handle, {unexplained.userId, "BROUGHT_FORWARD", unexplained.balanceCents - unexplained.ledgerCents,
                            unexplained.balanceCents, {}, {}});
        }
        Exec(handle, "COMMIT");
    } catch (...) {
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void AccountLedger::Append(sqlite3* handle, const LedgerEntry& entry) {
    SqlStatement insert(handle,
                        "INSERT INTO account_ledger(user_id, entry_type, amount_cents, balance_after_cents,"
                        " game_code, round_id, created_ms) VALUES(?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, entry.userId).Bind(2, entry.type).Bind(3, entry.amountCents).Bind(4, entry.balanceAfterCents);
    if (entry.gameCode.empty()) insert.BindNull(5); else insert.Bind(5, entry.gameCode);
    if (entry.roundId.empty()) insert.BindNull(6); else insert.Bind(6, entry.roundId);
    insert.Bind(7, NowMs()).Run();
}

LedgerAudit AccountLedger::Audit(sqlite3* handle) {
    SqlStatement sums(handle, "WITH moves(user_id, cents) AS (" + MovementsSql(handle) +
                                  ") SELECT u.id, u.balance_cents, COALESCE(SUM(m.cents), 0) FROM users u"
                                  " LEFT JOIN moves m ON m.user_id = u.id GROUP BY u.id ORDER BY u.id");
    LedgerAudit audit;
    while (sums.Step()) {
        ++audit.accounts;
        if (sums.Int64(1) != sums.Int64(2)) audit.mismatches.push_back({sums.Text(0), sums.Int64(1), sums.Int64(2)});
    }
    return audit;
}

LedgerAudit AccountLedger::AuditFile(const std::string& path) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string message = handle ? sqlite3_errmsg(handle) : "out of memory";
        sqlite3_close(handle);
        throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(handle, 5000);
    try {
        // One snapshot: a running server's commits land wholly before or after it.
        if (sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
            !TableExists(handle, "users") || !TableExists(handle, "account_ledger")) {
            throw std::runtime_error(path + " is not a casino-services database");
        }
        LedgerAudit audit = Audit(handle);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
        return audit;
    } catch (...) {
        sqlite3_close(handle);
        throw;
    }
}

}  // namespace services
