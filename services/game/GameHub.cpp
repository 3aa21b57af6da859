#include "services/game/GameHub.h"

#include <algorithm>

#include "services/common/ServiceLog.h"
#include "services/game/BetTable.h"
#include "services/game/SpinMessages.h"

namespace services {

GameHub::GameHub(ServiceDb& db, std::uint64_t seed) : ledger(db), maths(seed) {}

std::optional<std::string> GameHub::HandleFrame(const std::string& userId, std::string_view text) {
    if (silent) {
        SLog::Info("game: silent, spin request of " + userId + " left unanswered");
        return std::nullopt;
    }
    RequestParse parsed = SpinMessages::ParseRequest(text);
    if (!parsed.request) {
        SLog::Warn("game: refused a frame of " + userId + ": " + parsed.error);
        return SpinMessages::Error(parsed.error);
    }
    const SpinRequestFrame& request = *parsed.request;
    // The connection's signed user is the one who pays; a request may not name another.
    if (request.userId && *request.userId != userId) {
        return SpinMessages::Error("userId does not match the connection");
    }
    if (!BetTable::IsValid(request.bet)) {
        return SpinMessages::Error("Invalid bet: " + std::to_string(request.bet));
    }
    try {
        return PlaySpin(userId, request.bet);
    } catch (const std::exception& error) {
        SLog::Error(std::string("game: spin failed: ") + error.what());
        return SpinMessages::Error("Spin failed, balance unchanged");
    }
}

std::string GameHub::PlaySpin(const std::string& userId, int bet) {
    Booking booking = ledger.Book(userId, bet, [&] {
        std::lock_guard lock(mathsMutex);
        if (std::optional<ForcedOutcome> chosen = forced.Take(userId)) {
            return ForcedOutcomes::Play(*chosen, maths, bet);
        }
        return maths.Spin();
    });
    if (booking.status == BookingStatus::InsufficientBalance) {
        return SpinMessages::Error("Insufficient balance");
    }
    if (booking.status == BookingStatus::UnknownUser) {
        return SpinMessages::Error("Unknown user");
    }
    const SettledSpin& spin = booking.spin;
    SLog::Info("game: spin " + std::to_string(spin.spinId) + " of " + userId + ", bet " + std::to_string(bet) +
               ", free games " + std::to_string(spin.outcome.freeGames.size()));
    return SpinMessages::SpinResult(spin);
}

std::optional<std::string> GameHub::BalanceUpdate(const std::string& userId) {
    std::optional<long long> cents = ledger.BalanceCents(userId);
    if (!cents) {
        return std::nullopt;
    }
    return SpinMessages::BalanceUpdate(userId, *cents);
}

bool GameHub::UserExists(const std::string& userId) { return ledger.BalanceCents(userId).has_value(); }

void GameHub::Join(const std::shared_ptr<GameLink>& link) {
    std::lock_guard lock(linksMutex);
    links.push_back(link);
}

void GameHub::Leave(const GameLink* link) {
    std::lock_guard lock(linksMutex);
    std::erase_if(links, [&](const std::weak_ptr<GameLink>& weak) {
        std::shared_ptr<GameLink> live = weak.lock();
        return !live || live.get() == link;
    });
}

std::vector<std::shared_ptr<GameLink>> GameHub::Links() {
    std::lock_guard lock(linksMutex);
    std::vector<std::shared_ptr<GameLink>> live;
    for (const std::weak_ptr<GameLink>& weak : links) {
        if (std::shared_ptr<GameLink> link = weak.lock()) {
            live.push_back(std::move(link));
        }
    }
    return live;
}

}  // namespace services
