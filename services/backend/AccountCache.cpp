/*
 * Looks accounts up under a shared lock and stores them under an exclusive one, with a single
 * commit count standing for the whole map.
 */
#include "services/backend/AccountCache.h"

#include <mutex>

namespace services {

std::optional<Account> AccountCache::Find(const std::string& tokenHash, std::uint64_t commits) {
    std::shared_lock lock(mutex);
    if (commits != commitsSeen) return std::nullopt;
    auto found = entries.find(tokenHash);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

void AccountCache::Put(const std::string& tokenHash, const Account& account, std::uint64_t commits) {
    std::unique_lock lock(mutex);
    if (commits < commitsSeen) return;  // read before a later commit: may be out of date
    // A newer count makes every entry stale at once; a full map is emptied too, rather than
    // evicted from entry by entry.
    if (commits > commitsSeen || entries.size() >= limit) {
        entries.clear();
        commitsSeen = commits;
    }
    entries.insert_or_assign(tokenHash, account);
}

}  // namespace services
