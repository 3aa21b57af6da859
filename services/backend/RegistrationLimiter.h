#pragma once
// Registrations per client address: a bucket per address that holds a minute's allowance and
// refills evenly, so a burst of new accounts from one caller is refused (429) while a player
// who reinstalls is not. Instances that share a PostgreSQL database share the buckets too,
// kept in the database, so a caller spreading its registrations over them gains nothing.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace services {

class ServiceDb;

class RegistrationLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perMinute 0 or less: no limit.
    explicit RegistrationLimiter(int perMinute) : perMinute(perMinute) {}
    // The buckets in `db` when other instances write it too; in memory otherwise.
    RegistrationLimiter(int perMinute, ServiceDb& db);

    // True (and counted) when the address may register now.
    bool Allow(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point last;
    };
    static constexpr std::size_t kMaxAddresses = 100000;

    double Refilled(double tokens, double minutes) const;
    double Refilled(const Bucket& bucket, Clock::time_point now) const;
    bool AllowShared(const std::string& address);
    void DropFullBuckets(Clock::time_point now);

    int perMinute;
    ServiceDb* shared = nullptr;
    unsigned sharedCalls = 0;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};

}  // namespace services
