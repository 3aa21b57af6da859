#pragma once
// One round of a game page: the bet is taken from the account and the win, if any, paid back,
// in one transaction with their rows in the account ledger, so the balance the lobby refreshes
// after the game is the page's doing, and on the record.
#include <cstdint>
#include <string>

namespace services {

class ServiceDb;

struct RoundResult {
    std::int64_t betCents = 0;
    std::int64_t winCents = 0;
    std::int64_t balanceCents = 0;
    std::string roundId;  // names the round's bet and win in the account ledger
};

class GamePageRound {
public:
    // Bets above this are refused: a page is a small game, not a way to move a balance.
    static constexpr std::int64_t kMaxBetCents = 100000;

    // Throws ApiError: 400 for a bet out of range or a balance below it, 404 for no account.
    static RoundResult Play(ServiceDb& db, const std::string& userId, const std::string& gameCode,
                            std::int64_t betCents);
    // The win for a draw in [0, 99]: nothing, half, twice or five times the bet.
    static std::int64_t WinFor(std::int64_t betCents, std::uint64_t draw);
};

}  // namespace services
