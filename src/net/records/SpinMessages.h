#pragma once
// The game server's messages: the spin request, the spin result with its free games, the
// balance update, and the client's queued copy of a free game. Member names are the keys.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/json/JsonRecord.h"
#include "net/records/Grid.h"

namespace net {

// Rows as they arrive: one inner list per reel, from the leftmost, each top row first.
using WireGrid = std::vector<std::vector<std::int32_t>>;

struct SpinRequest {
    std::string event = "spin";
    std::string userId;
    std::int32_t bet = 0;

    SpinRequest() = default;
    SpinRequest(std::string userId, std::int32_t bet) : userId(std::move(userId)), bet(bet) {}
    NET_JSON_FIELDS(event, userId, bet)
};

struct SymbolMatch {
    std::int32_t count = 0;
    std::int32_t rowCount = 0;
    NET_JSON_FIELDS(count, rowCount)
};

// Keyed by the wire symbol id as decimal text ("1" for id 1).
using SymbolMatches = std::map<std::string, SymbolMatch>;

// Balances are read and kept as doubles: a float drops whole units above 2^24.
struct TorvanUserData {
    std::string userId;
    double amount = 0;
    NET_JSON_FIELDS(userId, amount)
};

struct UserDataRes {
    std::string userId;
    double amount = 0;
    NET_JSON_FIELDS(userId, amount)
};

struct FreeSpinGrid {
    std::int32_t unique = 0;
    WireGrid grid;
    double payout = 0;  // a double, as the balances: a float drops whole units above 2^24
    float rate = 0;
    std::optional<net::SymbolMatches> SymbolMatches;  // may be absent; "symbolMatches" reads the same
    std::vector<std::int32_t> multiplierNumbers;
    NET_JSON_FIELDS(unique, grid, payout, rate, SymbolMatches, multiplierNumbers)
};

struct SpinResponse {
    std::int32_t unique = 0;
    WireGrid grid;
    double payout = 0;  // a double, as the balances: a float drops whole units above 2^24
    float totalFreePayout = 0;
    std::int32_t freeGames = 0;
    std::optional<std::vector<FreeSpinGrid>> freeGrids;
    bool injected = false;
    float usedPayoutAmount = 0;
    float injectedAmount = 0;
    float injectedRemain = 0;
    float totalRemain = 0;
    std::int32_t remainSpinCount = 0;
    std::optional<net::SymbolMatches> symbolMatches;  // absent counts as no wins
    std::optional<TorvanUserData> userData;            // absent fails where the balance is needed
    NET_JSON_FIELDS(unique, grid, payout, totalFreePayout, freeGames, freeGrids, injected, usedPayoutAmount,
                    injectedAmount, injectedRemain, totalRemain, remainSpinCount, symbolMatches, userData)
};

// The client's copy of one free game, queued for the reels; not sent anywhere.
struct FreeGameData {
    std::int32_t UniqueId = 0;
    net::Grid Grid;
    std::optional<net::SymbolMatches> SymbolMatches;
    double Payout = 0;
    float Rate = 0;
    std::vector<std::int32_t> multiplierNumbers;

    static FreeGameData From(const FreeSpinGrid& game, net::Grid grid) {
        return {game.unique, std::move(grid), game.SymbolMatches, game.payout, game.rate, game.multiplierNumbers};
    }
};

}  // namespace net
