#pragma once
// A player's own spins from the spin ledger, newest first, a page at a time by key: a page
// is the spins below an id (the last one of the page before), found through the ledger's
// index by player, so a page costs the same at any ledger size. Read on a reader connection:
// it never waits for the ledger writer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace services {

class ServiceDb;

struct SpinHistoryEntry {
    std::int64_t id = 0;
    std::int64_t createdAt = 0;  // Unix seconds
    std::int64_t betCents = 0;
    std::int64_t winCents = 0;   // the spin's win and its free games' wins
    int freeGames = 0;
    std::int64_t balanceAfterCents = 0;
};

struct SpinHistoryPage {
    std::vector<SpinHistoryEntry> spins;
    // The key of the next (older) page; none when this page holds the oldest spin.
    std::optional<std::int64_t> nextBefore;
};

class SpinHistory {
public:
    static constexpr int kMaxPage = 100;

    // At most `size` spins of the player with an id below `before` (all when none).
    static SpinHistoryPage Page(ServiceDb& db, const std::string& userId, std::optional<std::int64_t> before, int size);
};

}  // namespace services
