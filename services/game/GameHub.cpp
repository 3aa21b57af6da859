#include "services/game/GameHub.h"

#include <algorithm>

#include "services/common/ServiceLog.h"
#include "services/game/BetTable.h"
#include "services/game/SpinMessages.h"

namespace services {

GameHub::GameHub(ServiceDb& db, std::uint64_t seed, LedgerCommit commit) : ledger(db), maths(seed) {
    if (commit == LedgerCommit::Batched) writer = std::make_unique<LedgerWriter>(db);
}

GameHub::~GameHub() { StopWriter(); }

void GameHub::StopWriter() {
    if (writer) writer->Stop();
}

void GameHub::RunAnswersOn(LedgerWriter::Runner runner) {
    if (writer) writer->SetRunner(std::move(runner));
}

bool GameHub::HandleFrame(const std::string& userId, std::string_view text, Reply reply) {
    if (silent) {
        SLog::Info("game: silent, spin request of " + SLog::Outside(userId) + " left unanswered");
        return false;
    }
    RequestParse parsed = SpinMessages::ParseRequest(text);
    if (!parsed.request) {
        SLog::Warn("game: refused a frame of " + SLog::Outside(userId) + ": " + SLog::Outside(parsed.error));
        reply(SpinMessages::Error(parsed.error));
        return true;
    }
    const SpinRequestFrame& request = *parsed.request;
    // The connection's signed user is the one who pays; a request may not name another.
    if (request.userId && *request.userId != userId) {
        reply(SpinMessages::Error("userId does not match the connection"));
    } else if (!BetTable::IsValid(request.bet)) {
        reply(SpinMessages::Error("Invalid bet: " + std::to_string(request.bet)));
    } else {
        PlaySpin(userId, request.bet, std::move(reply));
    }
    return true;
}

SpinOutcome GameHub::Draw(const std::string& userId, int bet) {
    std::lock_guard lock(mathsMutex);
    if (std::optional<ForcedOutcome> chosen = forced.Take(userId)) {
        return ForcedOutcomes::Play(*chosen, maths, bet);
    }
    return maths.Spin();
}

void GameHub::PlaySpin(const std::string& userId, int bet, Reply reply) {
    auto play = [this, userId, bet] { return Draw(userId, bet); };
    if (!writer) {
        try {
            reply(Answer(ledger.Book(userId, bet, play), userId, bet));
        } catch (const std::exception& error) {
            SLog::Error(std::string("game: spin failed: ") + error.what());
            reply(SpinMessages::Error("Spin failed, balance unchanged"));
        }
        return;
    }
    auto shared = std::make_shared<Reply>(std::move(reply));
    writer->Submit({[this, userId, bet, play, shared]() -> std::function<void()> {
                        // Only the booking is done under the database mutex; the answer is
                        // written once the batch is on disk.
                        auto booking = std::make_shared<Booking>(ledger.BookLocked(userId, bet, play));
                        return [this, shared, booking, userId, bet] { (*shared)(Answer(*booking, userId, bet)); };
                    },
                    [shared] { (*shared)(SpinMessages::Error("Spin failed, balance unchanged")); }});
}

std::string GameHub::Answer(const Booking& booking, const std::string& userId, int bet) {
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

void GameHub::Read(std::function<std::function<void()>()> work, std::function<void()> failed) {
    if (!writer) {
        std::function<void()> done;
        try {
            done = work();
        } catch (const std::exception& error) {
            SLog::Error(std::string("game: read failed: ") + error.what());
            failed();
            return;
        }
        done();
        return;
    }
    writer->Submit({std::move(work), std::move(failed)});
}

void GameHub::BalanceUpdate(const std::string& userId, std::function<void(std::optional<std::string>)> done) {
    auto shared = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(done));
    bool batched = writer != nullptr;
    Read(
        [this, userId, shared, batched]() -> std::function<void()> {
            std::optional<long long> cents = batched ? ledger.BalanceLocked(userId) : ledger.BalanceCents(userId);
            std::optional<std::string> update;
            if (cents) update = SpinMessages::BalanceUpdate(userId, *cents);
            return [shared, update = std::move(update)] { (*shared)(update); };
        },
        [shared] { (*shared)(std::nullopt); });
}

void GameHub::UserExists(const std::string& userId, std::function<void(bool)> done) {
    BalanceUpdate(userId, [done = std::move(done)](std::optional<std::string> update) { done(update.has_value()); });
}

std::optional<std::string> GameHub::BalanceUpdateNow(const std::string& userId) {
    std::optional<long long> cents = ledger.BalanceCents(userId);
    if (!cents) {
        return std::nullopt;
    }
    return SpinMessages::BalanceUpdate(userId, *cents);
}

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
