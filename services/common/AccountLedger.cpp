/*
 * Keeps a ledger of balance changes that no other table explains, and checks each user's balance
 * against the sum of all recorded movements. Those come from three places: the ledger itself, the
 * spins and the settled transactions, the last two only where their tables exist. The same audit
 * serves twice: CreateTable uses its mismatches to write opening entries, and AuditFile runs it
 * against a stored database without changing it. The users table must exist before either runs.
 */
#include "services/common/AccountLedger.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "services/common/PgConnection.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"
#include "services/common/SqliteConnection.h"

namespace services {
namespace {

bool TableExists(SqlConnection& handle, const char* name) {
    SqlStatement find(handle, handle.Dialect() == SqlDialect::Postgres
                                  // the statement's own snapshot: it sees a table another
                                  // instance committed while this one waited for the schema
                                  ? "SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = current_schema() AND tablename = ?"
                                  : "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    return find.Bind(1, name).Step();
}

// Gives one sum per user and source, which Audit adds up. UNION ALL matters: a plain UNION would
// merge equal rows, so a user with 500 in the ledger and 500 in transactions would be counted
// once.
std::string MovementsSql(SqlConnection& handle) {
    std::string sql = "SELECT user_id, SUM(amount_cents) FROM account_ledger GROUP BY user_id";
    if (TableExists(handle, "spins")) {
        // A spin moves the balance by its wins less its bet: a bet of 100 with a win of 250 counts
        // as 150.
        sql += " UNION ALL SELECT user_id, SUM(paid_win_cents + free_win_cents - bet_cents) FROM spins GROUP BY user_id";
    }
    if (TableExists(handle, "transactions")) {
        // Only SUCCESS rows have touched the balance, so a deposit still PENDING is left out.
        // Amounts are stored positive, hence the minus for anything but a deposit.
        sql += " UNION ALL SELECT user_id, SUM(CASE transaction_type WHEN 'DEPOSIT' THEN amount_cents"
               " ELSE -amount_cents END) FROM transactions WHERE status = 'SUCCESS' GROUP BY user_id";
    }
    return sql;
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void AccountLedger::CreateTable(SqlConnection& handle) {
    if (TableExists(handle, "account_ledger")) return;
    // The table and its rows brought forward together: a crash in between leaves neither. An
    // instance starting at the same moment on a shared database waits here, then finds it.
    handle.Begin();
    try {
        handle.LockSchema();
        // Asked again under the schema lock, because another instance may have created the table
        // after the unlocked check above.
        if (!TableExists(handle, "account_ledger")) {
            handle.Exec("CREATE TABLE account_ledger("
                        " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL,"
                        " entry_type TEXT NOT NULL, amount_cents INTEGER NOT NULL,"
                        " balance_after_cents INTEGER NOT NULL, game_code TEXT, round_id TEXT,"
                        " created_ms INTEGER NOT NULL);"
                        "CREATE INDEX account_ledger_by_user ON account_ledger(user_id, id);");
            // The new ledger is empty here, so a mismatch is whatever spins and transactions do
            // not explain. A balance of 10000 with movements of -2500 gets an entry of 12500,
            // after which the audit balances.
            for (const LedgerMismatch& unexplained : Audit(handle).mismatches) {
                Append(handle, {unexplained.userId, "BROUGHT_FORWARD", unexplained.balanceCents - unexplained.ledgerCents,
                                unexplained.balanceCents, {}, {}});
            }
        }
        handle.Commit();
    } catch (...) {
        handle.Rollback();
        throw;
    }
}

// Only records: the caller changes the balance itself and passes the resulting figure, and both
// belong in one transaction or an audit would find them apart.
void AccountLedger::Append(SqlConnection& handle, const LedgerEntry& entry) {
    SqlStatement insert(handle,
                        "INSERT INTO account_ledger(user_id, entry_type, amount_cents, balance_after_cents,"
                        " game_code, round_id, created_ms) VALUES(?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, entry.userId).Bind(2, entry.type).Bind(3, entry.amountCents).Bind(4, entry.balanceAfterCents);
    // Entries that belong to no game or round store null, not empty text.
    if (entry.gameCode.empty()) insert.BindNull(5); else insert.Bind(5, entry.gameCode);
    if (entry.roundId.empty()) insert.BindNull(6); else insert.Bind(6, entry.roundId);
    insert.Bind(7, NowMs()).Run();
}

LedgerAudit AccountLedger::Audit(SqlConnection& handle) {
    // The left join keeps users without any movement; their sum is 0, so they are reported only
    // when their balance is not 0.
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

LedgerAudit AccountLedger::AuditFile(const std::string& location) {
    DatabaseLocation where = DatabaseLocation::Parse(location);
    std::unique_ptr<SqlConnection> handle;
    if (where.engine == SqlDialect::Postgres) {
        handle = PgConnection::Open(where.target, true);
    } else {
        // Checked first so that a mistyped path gives a plain message.
        if (!std::filesystem::exists(where.target)) throw std::runtime_error("cannot open database " + where.target + ": no such file");
        handle = std::make_unique<SqliteConnection>(where.target, SqliteConnection::Role::Reader);
    }
    // One snapshot: the servers' commits land wholly before or after it.
    handle->BeginSnapshot();
    if (!TableExists(*handle, "users") || !TableExists(*handle, "account_ledger")) {
        throw std::runtime_error(where.Shown() + " is not a casino-services database");
    }
    LedgerAudit audit = Audit(*handle);
    // Nothing was written; this just ends the snapshot.
    handle->Rollback();
    return audit;
}

}  // namespace services
