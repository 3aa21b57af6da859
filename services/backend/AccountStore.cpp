#include "services/backend/AccountStore.h"

#include <cstdio>

#include "services/backend/AccountCache.h"
#include "services/backend/Credentials.h"
#include "services/common/AccountLedger.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace services {
namespace {

std::string UserId(std::int64_t number) {
    char text[32];
    std::snprintf(text, sizeof text, "USR%06lld", static_cast<long long>(number));
    return text;
}

// The highest row number is the last entry of the table's b-tree: found in constant time,
// where counting the users read every one of them.
std::int64_t LastUserRow(StatementCache& statements) {
    SqlStatement last(statements, "SELECT COALESCE(MAX(rowid), 0) FROM users");
    last.Step();
    return last.Int64(0);
}

bool IdTaken(StatementCache& statements, const std::string& id) {
    SqlStatement find(statements, "SELECT 1 FROM users WHERE id = ?");
    find.Bind(1, id);
    return find.Step();
}

}  // namespace

AccountStore::AccountStore(ServiceDb& db, std::int64_t demoBalanceCents)
    : db(db), demoBalanceCents(demoBalanceCents), byToken(std::make_unique<AccountCache>()) {}

AccountStore::~AccountStore() = default;

NewAccount AccountStore::Register() {
    NewAccount created;
    created.token = Credentials::NewToken();
    created.account.username = "player" + std::to_string(Credentials::RandomBetween(10000000, 99999999));
    created.account.balanceCents = demoBalanceCents;

    std::lock_guard lock(db.Mutex());
    ServiceDb::Transaction tx(db);
    // Sequential ids read well in logs; skip any taken by hand-made rows.
    std::int64_t number = LastUserRow(db.Statements()) + 1;
    while (IdTaken(db.Statements(), UserId(number))) {
        ++number;
    }
    created.account.id = UserId(number);
    SqlStatement insert(db.Statements(),
                        "INSERT INTO users(id, username, token_hash, balance_cents) VALUES(?, ?, ?, ?)");
    insert.Bind(1, created.account.id)
        .Bind(2, created.account.username)
        .Bind(3, Credentials::HashToken(created.token))
        .Bind(4, created.account.balanceCents)
        .Run();
    AccountLedger::Append(db.Handle(), {created.account.id, "OPENING", created.account.balanceCents,
                                        created.account.balanceCents, {}, {}});
    tx.Commit();
    return created;
}

std::optional<Account> AccountStore::FindByToken(std::string_view token) {
    if (token.empty()) {
        return std::nullopt;
    }
    std::string hash = Credentials::HashToken(token);
    // Taken before the read: a commit after this point makes what is read a miss next time.
    std::uint64_t commits = db.Commits();
    if (std::optional<Account> cached = byToken->Find(hash, commits)) return cached;
    std::optional<Account> found = FindWhere("SELECT id, username, balance_cents FROM users WHERE token_hash = ?", hash);
    if (found) byToken->Put(hash, *found, commits);
    return found;
}

std::optional<Account> AccountStore::Find(std::string_view userId) {
    return FindWhere("SELECT id, username, balance_cents FROM users WHERE id = ?", userId);
}

bool AccountStore::SetBalance(std::string_view userId, std::int64_t cents) {
    std::lock_guard lock(db.Mutex());
    ServiceDb::Transaction tx(db);
    SqlStatement current(db.Handle(), "SELECT balance_cents FROM users WHERE id = ?");
    if (!current.Bind(1, userId).Step()) return false;
    std::int64_t before = current.Int64(0);
    SqlStatement update(db.Handle(), "UPDATE users SET balance_cents = ? WHERE id = ?");
    update.Bind(1, cents).Bind(2, userId).Run();
    // A balance set by hand is a movement like any other: the difference, on the record.
    if (cents != before) AccountLedger::Append(db.Handle(), {std::string(userId), "ADJUSTMENT", cents - before, cents, {}, {}});
    tx.Commit();
    return true;
}

std::optional<Account> AccountStore::FindWhere(const char* sql, std::string_view value) {
    // Every authorised request comes through here: a reader of its own, the statement
    // prepared once per reader.
    ReaderPool::Lease reader = db.Readers().Take();
    SqlStatement find(reader.Statements(), sql);
    find.Bind(1, value);
    if (!find.Step()) {
        return std::nullopt;
    }
    return Account{find.Text(0), find.Text(1), find.Int64(2)};
}

}  // namespace services
