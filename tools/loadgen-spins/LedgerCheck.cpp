// prepare and verify: players written straight into the services' database, and the check
// that a crash lost nothing acknowledged.
#include <chrono>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "LoadCommands.h"
#include "services/common/AccountLedger.h"
#include "services/common/LaunchNonces.h"
#include "services/common/LaunchSecretFile.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace loadgen {
namespace {

// In cents, so 1,000,000,000.00 in whole units. Prepare and Verify share this default; a run
// prepared with another --balance must be verified with that same value.
constexpr long long kDefaultBalance = 100000000000LL;

}  // namespace

// The fallback stands in for an absent key. A key present with an empty value returns the empty
// string.
std::string Get(const Args& args, const std::string& key, const std::string& fallback) {
    auto found = args.find(key);
    return found == args.end() ? fallback : found->second;
}

// std::stoll throws on text that does not start with a number or does not fit, so a bad option
// ends the command with an exception instead of using the fallback.
long long Number(const Args& args, const std::string& key, long long fallback) {
    auto found = args.find(key);
    return found == args.end() ? fallback : std::stoll(found->second);
}

std::string UserId(const std::string& prefix, long long index) { return prefix + std::to_string(index); }

// The file wins when both options are given; --secret is looked at when --secret-file is absent or
// empty.
std::string Secret(const Args& args) {
    std::string file = Get(args, "secret-file");
    return file.empty() ? Get(args, "secret") : services::LaunchSecretFile::Read(file);
}

// Position i in the result belongs to UserId(prefix, i). Run and Stall rely on this order when
// they hand nonces to their threads, so the prefix and count must be the same ones they use to
// build the ids.
std::vector<std::string> IssueNonces(const Args& args, const std::string& prefix, int users) {
    if (Get(args, "db").empty()) throw std::runtime_error("--db PATH is needed: the players' launch nonces go into it");
    services::ServiceDb db(Get(args, "db"));
    std::lock_guard lock(db.Mutex());
    std::int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    std::vector<std::string> nonces;
    for (int i = 0; i < users; ++i) nonces.push_back(services::LaunchNonces::Issue(db.Handle(), UserId(prefix, i), nowMs));
    return nonces;
}

int Prepare(const Args& args) {
    services::ServiceDb db(Get(args, "db"));
    long long users = Number(args, "users", 1);
    std::string prefix = Get(args, "prefix", "load-");
    std::lock_guard lock(db.Mutex());
    // A single commit after the loop covers the whole batch, so a player's row and its opening
    // ledger entry become visible together.
    services::ServiceDb::Transaction transaction(db);
    for (long long i = 0; i < users; ++i) {
        std::string id = UserId(prefix, i);
        // Not a hash of any token: no one can sign in as a load player.
        std::int64_t balance = Number(args, "balance", kDefaultBalance);
        services::SqlStatement(db.Handle(),
                               "INSERT INTO users(id, username, token_hash, balance_cents) VALUES(?, ?, ?, ?)")
            .Bind(1, id).Bind(2, id).Bind(3, "load-player-" + id)
            .Bind(4, balance)
            .Run();
        // The opening balance is on the record, so `casino-services --verify` holds for them.
        services::AccountLedger::Append(db.Handle(), {id, "OPENING", balance, balance, {}, {}});
    }
    transaction.Commit();
    return 0;
}

namespace {

// Both checks add to the same totals, and Verify prints them and derives the exit status from
// them.
struct Totals {
    long long acknowledged = 0, missing = 0, ledgerMismatches = 0, users = 0, spins = 0;
    std::string integrity;
};

// Reads the lines WriteAcks produces: user, spin id and balance, separated by spaces. With no file
// named, the acknowledged and lost counts stay zero. A last line with a field missing ends the
// loop uncounted.
void CheckAcks(services::ServiceDb& db, const std::string& file, Totals& totals) {
    if (file.empty()) return;
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::string user;
    long long spinId = 0, balance = 0;
    while (in >> user >> spinId >> balance) {
        ++totals.acknowledged;
        services::SqlStatement row(db.Handle(), "SELECT user_id, balance_after_cents FROM spins WHERE id = ?");
        row.Bind(1, static_cast<std::int64_t>(spinId));
        // Step must come first, because the column reads need a current row. A spin stored under
        // another player or with another balance counts as lost, just like an absent one.
        if (!row.Step() || row.Text(0) != user || row.Int64(1) != balance) {
            // The counter rises for every loss, but the first five alone are named, which keeps
            // the error output short after a large failure.
            if (totals.missing++ < 5) std::cerr << "acknowledged spin lost: " << user << " " << spinId << "\n";
        }
    }
}

// Recomputes each balance from the opening amount and the spins. With a start of 100000 and one
// spin that bet 8000 and won 4000, the sum is -4000 and the balance must be 96000. The left join
// keeps players without spins, whose balance must equal the start.
void CheckLedger(services::ServiceDb& db, const std::string& prefix, long long start, Totals& totals) {
    // The prefix is compared by substr and not by LIKE, so a percent sign or underscore in it
    // matches literally.
    services::SqlStatement users(db.Handle(),
                                 "SELECT u.id, u.balance_cents, COUNT(s.id), "
                                 "COALESCE(SUM(s.paid_win_cents + s.free_win_cents - s.bet_cents), 0) "
                                 "FROM users u LEFT JOIN spins s ON s.user_id = u.id "
                                 "WHERE substr(u.id, 1, length(CAST(?1 AS TEXT))) = ?1 GROUP BY u.id");
    users.Bind(1, prefix);
    while (users.Step()) {
        ++totals.users;
        totals.spins += users.Int64(2);
        if (users.Int64(1) != start + users.Int64(3)) {
            if (totals.ledgerMismatches++ < 5) std::cerr << "ledger differs from balance: " << users.Text(0) << "\n";
        }
        // The balance is the one its last ledger row left.
        services::SqlStatement last(db.Handle(), "SELECT balance_after_cents FROM spins WHERE user_id = ? ORDER BY id DESC LIMIT 1");
        // A player without spins yields no row here and is passed over. This check is separate
        // from the sum above, so one player can add two mismatches.
        if (last.Bind(1, users.Text(0)).Step() && last.Int64(0) != users.Int64(1)) {
            if (totals.ledgerMismatches++ < 5) std::cerr << "balance is not its last ledger row's: " << users.Text(0) << "\n";
        }
    }
}

}  // namespace

int Verify(const Args& args) {
    services::ServiceDb db(Get(args, "db"));
    std::lock_guard lock(db.Mutex());
    Totals totals;
    CheckAcks(db, Get(args, "acks"), totals);
    CheckLedger(db, Get(args, "prefix", "load-"), Number(args, "balance", kDefaultBalance), totals);
    // SQLite answers with the single row "ok" when it finds no problem, and with descriptions of
    // problems otherwise, so the first row is enough to decide.
    if (db.Dialect() == services::SqlDialect::Sqlite) {
        services::SqlStatement integrity(db.Handle(), "PRAGMA integrity_check");
        totals.integrity = integrity.Step() ? integrity.Text(0) : "no answer";
    } else {
        totals.integrity = "ok";  // PostgreSQL checks its pages itself
    }
    std::cout << "acknowledged " << totals.acknowledged << ", lost " << totals.missing << "; players "
              << totals.users << ", spins in ledger " << totals.spins << ", ledger mismatches "
              << totals.ledgerMismatches << "; integrity_check " << totals.integrity << std::endl;
    // Requiring at least one player keeps a mistyped prefix or an empty database from passing with
    // nothing checked.
    bool sound = totals.missing == 0 && totals.ledgerMismatches == 0 && totals.integrity == "ok" && totals.users > 0;
    return sound ? 0 : 1;
}

}  // namespace loadgen
