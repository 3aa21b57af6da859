#pragma once
// Accounts recently found by their token, for as long as nothing has been committed since:
// every authorised request looks its caller up, and between two writes the answer cannot
// change. The shared connection's commit count (ServiceDb::Commits()) is the validity mark:
// read it before the lookup it tags, and an entry is only ever served under the same count.
// It counts this process's commits only: valid because no other process writes the database
// (the data directory's lock, DataDirLock, keeps every other one out).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "services/backend/AccountStore.h"

namespace services {

class AccountCache {
public:
    explicit AccountCache(std::size_t limit = 4096) : limit(limit) {}

    // The account cached under the token's hash, if it was read at this commit count.
    std::optional<Account> Find(const std::string& tokenHash, std::uint64_t commits);
    // Keeps what was read at `commits` (taken before the read began).
    void Put(const std::string& tokenHash, const Account& account, std::uint64_t commits);

private:
    std::size_t limit;
    std::shared_mutex mutex;
    std::uint64_t commitsSeen = 0;  // every entry was read at this count
    std::unordered_map<std::string, Account> entries;
};

}  // namespace services
