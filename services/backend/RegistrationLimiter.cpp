/*
 * Token bucket per address: Allow finds or creates the bucket, refills it for the time passed,
 * then takes one token or refuses.
 */
#include "services/backend/RegistrationLimiter.h"

#include <algorithm>

namespace services {

bool RegistrationLimiter::Allow(const std::string& address, Clock::time_point now) {
    if (perMinute <= 0) return true;
    std::lock_guard lock(mutex);
    auto it = buckets.find(address);
    if (it == buckets.end()) {
        // Sweeps only when a new address meets a full map, so the usual call avoids the scan.
        if (buckets.size() >= kMaxAddresses) DropFullBuckets(now);
        it = buckets.emplace(address, Bucket{static_cast<double>(perMinute), now}).first;
    }
    Bucket& bucket = it->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.last = now;
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

// With perMinute 6, ten seconds add one token, capped at 6. Time running backwards adds nothing.
double RegistrationLimiter::Refilled(const Bucket& bucket, Clock::time_point now) const {
    double minutes = std::chrono::duration<double>(now - bucket.last).count() / 60.0;
    return std::min(static_cast<double>(perMinute), bucket.tokens + std::max(0.0, minutes) * perMinute);
}

// A bucket that has refilled completely says nothing a fresh one would not.
void RegistrationLimiter::DropFullBuckets(Clock::time_point now) {
    for (auto it = buckets.begin(); it != buckets.end();) {
        it = Refilled(it->second, now) >= perMinute ? buckets.erase(it) : std::next(it);
    }
}

}  // namespace services
