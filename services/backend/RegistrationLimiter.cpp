/*
 * Limits registrations per address with token buckets: a bucket starts full at perMinute tokens,
 * refills at perMinute a minute up to that cap, and an allowed call spends one. When the database
 * has a sole writer the buckets live in memory under this object's mutex; otherwise they are rows
 * in a table that the instances share, changed inside a transaction. A limit of 0 or less allows
 * every call.
 */
#include "services/backend/RegistrationLimiter.h"

#include <algorithm>

#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace services {

namespace {

// Wall time, because steady clock readings from different machines cannot be compared.
std::int64_t WallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

RegistrationLimiter::RegistrationLimiter(int perMinute, ServiceDb& db) : perMinute(perMinute) {
    // Leaving here keeps shared unset, which is how Allow knows to use the buckets in memory.
    if (db.SoleWriter() || perMinute <= 0) return;
    shared = &db;
    std::lock_guard lock(db.Mutex());
    db.Exec("CREATE TABLE IF NOT EXISTS registration_buckets("
            "address TEXT PRIMARY KEY, tokens REAL NOT NULL, last_ms INTEGER NOT NULL)");
}

bool RegistrationLimiter::Allow(const std::string& address, Clock::time_point now) {
    if (perMinute <= 0) return true;
    if (shared) return AllowShared(address);
    std::lock_guard lock(mutex);
    auto it = buckets.find(address);
    if (it == buckets.end()) {
        // The sweep walks the whole map, so it waits until the map has reached its limit.
        if (buckets.size() >= kMaxAddresses) DropFullBuckets(now);
        it = buckets.emplace(address, Bucket{static_cast<double>(perMinute), now}).first;
    }
    Bucket& bucket = it->second;
    bucket.tokens = Refilled(bucket, now);
    // Moved on refused calls as well, because the time up to now has just been credited and must
    // not count twice.
    bucket.last = now;
    // Fractions are kept: with perMinute 6, an empty bucket holds 0.5 after 5 seconds and refuses,
    // and reaches 1 after 10.
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

// With perMinute 6 and 2 tokens left, half a minute gives 2 + 3 = 5, and two minutes give 14, cut
// to 6. A clock that stepped back counts as no time passed and takes no tokens away.
double RegistrationLimiter::Refilled(double tokens, double minutes) const {
    return std::min(static_cast<double>(perMinute), tokens + std::max(0.0, minutes) * perMinute);
}

double RegistrationLimiter::Refilled(const Bucket& bucket, Clock::time_point now) const {
    return Refilled(bucket.tokens, std::chrono::duration<double>(now - bucket.last).count() / 60.0);
}

// The instances' clocks are the wall clock; the bucket's row is held from its read to the commit.
bool RegistrationLimiter::AllowShared(const std::string& address) {
    ServiceDb& db = *shared;
    std::int64_t nowMs = WallMs();
    std::lock_guard lock(db.Mutex());
    ServiceDb::Transaction tx(db);
    // Every 1024th call clears old rows. An age of 60000 ms is enough, as even an empty bucket
    // refills within a minute.
    if (++sharedCalls % 1024 == 0) {
        // A bucket that has refilled completely says nothing a fresh one would not.
        SqlStatement(db.Handle(), "DELETE FROM registration_buckets WHERE last_ms < ?").Bind(1, nowMs - 60000).Run();
    }
    // Puts a full bucket in first, so that the select below has a row to lock even when two
    // instances meet a new address at the same moment.
    SqlStatement(db.Statements(), "INSERT INTO registration_buckets(address, tokens, last_ms) VALUES(?, ?, ?)"
                                  " ON CONFLICT(address) DO NOTHING")
        .Bind(1, address).Bind(2, static_cast<double>(perMinute)).Bind(3, nowMs).Run();
    SqlStatement bucket(db.Statements(), "SELECT tokens, last_ms FROM registration_buckets WHERE address = ? FOR UPDATE");
    if (!bucket.Bind(1, address).Step()) return false;
    double tokens = Refilled(bucket.Double(0), static_cast<double>(nowMs - bucket.Int64(1)) / 60000.0);
    bool allowed = tokens >= 1.0;
    if (allowed) tokens -= 1.0;
    // The later of the two times is stored: if this instance's clock lags, moving last_ms back
    // would credit the same span again on the next call.
    SqlStatement(db.Statements(), "UPDATE registration_buckets SET tokens = ?, last_ms = ? WHERE address = ?")
        .Bind(1, tokens).Bind(2, std::max(nowMs, bucket.Int64(1))).Bind(3, address).Run();
    tx.Commit();
    return allowed;
}

// A bucket that has refilled completely says nothing a fresh one would not.
void RegistrationLimiter::DropFullBuckets(Clock::time_point now) {
    for (auto it = buckets.begin(); it != buckets.end();) {
        // erase returns the entry after the removed one, so the loop moves on by itself just for
        // the buckets it keeps.
        it = Refilled(it->second, now) >= perMinute ? buckets.erase(it) : std::next(it);
    }
}

}  // namespace services
