#include "services/backend/AccountStore.h"

#include <cstdio>

#include "services/backend/AccountCache.h"
#include "services/backend/Credentials.h"
#include "services/common/AccountLedger.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace services {
namespace {

// Pads to at least six digits: 42 gives USR000042, while 1234567 keeps all its digits and gives
// USR1234567.
std::string UserId(std::int64_t number) {
    char text[32];
    std::snprintf(text, sizeof text, "USR%06lld", static_cast<long long>(number));
    return text;
}

// The last number given out is kept in a row of its own: taking the next is one row's update,
// where counting the users read every one of them (4 ms at a million).
std::int64_t NextUserNumber(SqlConnection& handle) {
    SqlStatement next(handle.Statements(), "UPDATE user_numbers SET last = last + 1 WHERE name = 'users' RETURNING last");
    next.Step();
    std::int64_t number = next.Int64(0);
    while (next.Step()) {
    }
    return number;
}

bool IdTaken(SqlConnection& handle, const std::string& id) {
    SqlStatement find(handle, "SELECT 1 FROM users WHERE id = ?");
    find.Bind(1, id);
    return find.Step();
}

}  // namespace

AccountStore::AccountStore(ServiceDb& db, std::int64_t demoBalanceCents)
    : db(db), demoBalanceCents(demoBalanceCents), byToken(std::make_unique<AccountCache>()) {
    std::lock_guard lock(db.Mutex());
    ServiceDb::Transaction tx(db);
    db.Handle().LockSchema();
    db.Exec("CREATE TABLE IF NOT EXISTS user_numbers(name TEXT PRIMARY KEY, last BIGINT NOT NULL)");
    SqlStatement kept(db.Handle(), "SELECT last FROM user_numbers WHERE name = 'users'");
    if (!kept.Step()) {
        // Once, for a database from before the counter: numbering goes on after its users.
        SqlStatement(db.Handle(), "INSERT INTO user_numbers(name, last) SELECT 'users', COUNT(*) FROM users").Run();
    }
    tx.Commit();
}

// Defined here because AccountCache is only forward-declared in the header, and unique_ptr needs
// the complete type to delete it.
AccountStore::~AccountStore() = default;

NewAccount AccountStore::Register() {
    NewAccount created;
    created.token = Credentials::NewToken();
    created.account.username = "player" + std::to_string(Credentials::RandomBetween(10000000, 99999999));
    created.account.balanceCents = demoBalanceCents;

    std::lock_guard lock(db.Mutex());
    ServiceDb::Transaction tx(db);
    // Sequential ids read well in logs; skip any taken by hand-made rows, or by another
    // instance registering at the same moment (the insert then waits for that one and
    // changes nothing).
    std::int64_t number = NextUserNumber(db.Handle());
    std::string hash = Credentials::HashToken(created.token);
    for (;; number = NextUserNumber(db.Handle())) {
        if (IdTaken(db.Handle(), UserId(number))) continue;
        SqlStatement insert(db.Handle(),
                            "INSERT INTO users(id, username, token_hash, balance_cents) VALUES(?, ?, ?, ?)"
                            " ON CONFLICT(id) DO NOTHING");
        if (insert.Bind(1, UserId(number)).Bind(2, created.account.username).Bind(3, hash).Bind(4, created.account.balanceCents).Run() == 1) {
            break;
        }
    }
    created.account.id = UserId(number);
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
    const char* sql = "SELECT id, username, balance_cents FROM users WHERE token_hash = ?";
    // Another instance's commits would not move the count: a shared database is always read.
    if (!db.SoleWriter()) return FindWhere(sql, hash);
    // Taken before the read: a commit after this point makes what is read a miss next time.
    std::uint64_t commits = db.Commits();
    if (std::optional<Account> cached = byToken->Find(hash, commits)) return cached;
    std::optional<Account> found = FindWhere(sql, hash);
    if (found) byToken->Put(hash, *found, commits);
    return found;
}

std::optional<Account> AccountStore::Find(std::string_view userId) {
    return FindWhere("SELECT id, username, balance_cents FROM users WHERE id = ?", userId);
}

bool AccountStore::SetBalance(std::string_view userId, std::int64_t cents) {
    std::lock_guard lock(db.Mutex());
    ServiceDb::Transaction tx(db);
    // Held to the commit: the difference on the record is against the balance replaced.
    SqlStatement current(db.Handle(), std::string("SELECT balance_cents FROM users WHERE id = ?") + db.Handle().ForUpdate());
    if (!current.Bind(1, userId).Step()) return false;
    std::int64_t before = current.Int64(0);
    SqlStatement update(db.Handle(), "UPDATE users SET balance_cents = ? WHERE id = ?");
    update.Bind(1, cents).Bind(2, userId).Run();
    // A balance set by hand is a movement like any other: the difference, on the record.
    if (cents != before) AccountLedger::Append(db.Handle(), {std::string(userId), "ADJUSTMENT", cents - before, cents, {}, {}});
    tx.Commit();
    return true;
}

// The query must have one parameter and select id, username and balance_cents in that order, since
// the columns are read by position. Only the first row is used.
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
