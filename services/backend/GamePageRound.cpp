#include "services/backend/GamePageRound.h"

#include <mutex>

#include "services/backend/ApiError.h"
#include "services/backend/Credentials.h"
#include "services/common/AccountLedger.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace services {

// Of the 100 draws, 55 pay nothing, 25 half, 15 twice and 5 five times the bet. A bet of 100 cents
// thus returns 0, 50, 200 or 500. Half of an odd amount rounds down, 101 giving 50.
std::int64_t GamePageRound::WinFor(std::int64_t betCents, std::uint64_t draw) {
    if (draw < 55) return 0;
    if (draw < 80) return betCents / 2;
    if (draw < 95) return betCents * 2;
    return betCents * 5;
}

RoundResult GamePageRound::Play(ServiceDb& db, const std::string& userId, const std::string& gameCode,
                                std::int64_t betCents) {
    if (betCents <= 0 || betCents > kMaxBetCents) throw ApiError(400, "INVALID_BET", "Bet out of range");
    RoundResult result;
    result.betCents = betCents;
    result.winCents = WinFor(betCents, Credentials::RandomBetween(0, 99));
    std::lock_guard lock(db.Mutex());
    ServiceDb::Transaction tx(db);
    // Check and debit in one statement so a concurrent spin cannot slip in between.
    SqlStatement debit(db.Handle(),
                       "UPDATE users SET balance_cents = balance_cents - ?1 + ?2 WHERE id = ?3 AND balance_cents >= ?1");
    if (debit.Bind(1, betCents).Bind(2, result.winCents).Bind(3, userId).Run() != 1) {
        SqlStatement exists(db.Handle(), "SELECT 1 FROM users WHERE id = ?");
        if (!exists.Bind(1, userId).Step()) throw ApiError(404, "NOT_FOUND", "Unknown account");
        throw ApiError(400, "INSUFFICIENT_BALANCE", "Insufficient balance");
    }
    SqlStatement balance(db.Handle(), "SELECT balance_cents FROM users WHERE id = ?");
    balance.Bind(1, userId).Step();
    result.balanceCents = balance.Int64(0);
    result.roundId = Credentials::NewToken().substr(0, 16);
    // The bet and the win are two movements of one round, each on the record.
    AccountLedger::Append(db.Handle(), {userId, "BET", -betCents, result.balanceCents - result.winCents, gameCode, result.roundId});
    if (result.winCents > 0) {
        AccountLedger::Append(db.Handle(), {userId, "WIN", result.winCents, result.balanceCents, gameCode, result.roundId});
    }
    tx.Commit();
    return result;
}

}  // namespace services
