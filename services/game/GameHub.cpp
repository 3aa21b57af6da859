/*
 * Decides what a received frame may do, plays and books the spin it asks for, and builds the
 * answer. A spin passes through ReadFrame, PlaySpin and Answer, and its LedgerSpin carries the
 * booking and any forced outcome from one step to the next. Network threads share the hub:
 * mathsMutex guards drawing, linksMutex the list of connections, and the database's own mutex the
 * launch nonces. Admit and ReleaseLaunch frame the life of a connection.
 */
#include "services/game/GameHub.h"

#include <algorithm>
#include <chrono>

#include "services/common/LaunchNonces.h"
#include "services/common/ServiceDb.h"
#include "services/common/ServiceLog.h"
#include "services/game/BetTable.h"
#include "services/game/SpinMessages.h"

namespace services {
namespace {

// Wall-clock milliseconds since the epoch, the time by which launch nonces are claimed and
// released.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

GameHub::GameHub(ServiceDb& db, std::uint64_t seed, LedgerCommit commit, const rules::GameData& game)
    : db(db), ledger(db), maths(seed, game) {
    if (commit == LedgerCommit::Batched) writer = std::make_unique<LedgerWriter>(db, ledger);
}

GameHub::~GameHub() { StopWriter(); }

void GameHub::StopWriter() {
    if (writer) writer->Stop();
}

// Does nothing in PerSpin, where PlaySpin finishes the spin on the calling thread.
void GameHub::RunAnswersOn(LedgerWriter::Runner runner) {
    if (writer) writer->SetRunner(std::move(runner));
}

FrameVerdict GameHub::ReadFrame(const std::string& userId, std::string_view text) {
    // Starts out as Refused, so the error branches only have to fill in the reply.
    FrameVerdict verdict;
    if (silent) {
        if (!SLog::Quiet()) SLog::Info("game: silent, spin request of " + SLog::Outside(userId) + " left unanswered");
        verdict.kind = FrameVerdict::Kind::Ignored;
        return verdict;
    }
    RequestParse parsed = SpinMessages::ParseRequest(text);
    if (!parsed.request) {
        SLog::Warn("game: refused a frame of " + SLog::Outside(userId) + ": " + SLog::Outside(parsed.error));
        verdict.reply = SpinMessages::Error(parsed.error);
        return verdict;
    }
    const SpinRequestFrame& request = *parsed.request;
    // The connection's signed user is the one who pays; a request may not name another.
    if (request.userId && *request.userId != userId) {
        verdict.reply = SpinMessages::Error("userId does not match the connection");
    } else if (!BetTable::IsValid(request.bet, maths.Game())) {
        verdict.reply = SpinMessages::Error("Invalid bet: " + std::to_string(request.bet));
    } else {
        verdict.kind = FrameVerdict::Kind::Spin;
        verdict.bet = request.bet;
    }
    return verdict;
}

// Threads share one SlotMaths, so the lock covers the whole draw. A forced outcome stays in `spin`
// after it is played, so that Answer can give it back.
SpinOutcome GameHub::Draw(LedgerSpin& spin, const std::string& userId, int bet) {
    // A chosen outcome is taken only once the maths lock is held, as before: the spin that
    // takes it is the one that plays it.
    std::lock_guard lock(mathsMutex);
    spin.forced = forced.Take(userId, &spin.forcedForAnyone);
    if (spin.forced) return ForcedOutcomes::Play(*spin.forced, maths, bet);
    return maths.Spin();
}

void GameHub::PlaySpin(LedgerSpin& spin, const std::string& userId, int bet) {
    SpinLedger::Prepare(spin.booking, userId, bet, Draw(spin, userId, bet));
    // Set before Submit: from then on the writer works on the spin and may finish it at any
    // moment.
    spin.failed = false;
    if (writer) {
        writer->Submit(&spin);
        return;
    }
    try {
        ledger.Book(spin.booking);
    } catch (const std::exception& error) {
        SLog::Error(std::string("game: spin failed: ") + error.what());
        // The error goes no further than this flag; Finish still runs, so the player gets an
        // answer.
        spin.failed = true;
    }
    std::vector<LedgerSpin*> one{&spin};
    LedgerWriter::Finish(one);
}

std::string GameHub::Answer(LedgerSpin& spin) {
    const SpinBooking& booking = spin.booking;
    if (spin.forced) {
        // For example, a forced grid taken by a spin that ends in InsufficientBalance goes back
        // and waits for the next spin.
        if (spin.failed || booking.status != BookingStatus::Settled) {
            forced.GiveBack(booking.spin.userId, spin.forcedForAnyone, std::move(*spin.forced));
        }
        spin.forced.reset();
    }
    // Tested before the status, since a booking that threw may not have set one.
    if (spin.failed) return SpinMessages::Error("Spin failed, balance unchanged");
    if (booking.status == BookingStatus::InsufficientBalance) {
        return SpinMessages::Error("Insufficient balance");
    }
    if (booking.status == BookingStatus::UnknownUser) {
        return SpinMessages::Error("Unknown user");
    }
    const SettledSpin& settled = booking.spin;
    // Built only when it is written: with --quiet no spin costs a log line.
    if (!SLog::Quiet()) {
        SLog::Info("game: spin " + std::to_string(settled.spinId) + " of " + SLog::Outside(settled.userId) + ", bet " +
                   std::to_string(settled.bet) + ", free games " + std::to_string(settled.outcome.freeGames.size()));
    }
    return SpinMessages::SpinResult(settled);
}

std::optional<std::string> GameHub::BalanceUpdateNow(const std::string& userId) {
    try {
        std::optional<long long> cents = ledger.BalanceCents(userId);
        if (!cents) return std::nullopt;
        return SpinMessages::BalanceUpdate(userId, *cents);
    } catch (const std::exception& error) {
        SLog::Error(std::string("game: balance read failed: ") + error.what());
        return std::nullopt;
    }
}

GameHub::Admission GameHub::Admit(const std::string& userId, const std::string& nonce) {
    // The balance read doubles as the user check, so a failed read also refuses the connection as
    // UnknownUser. It runs before the write connection's mutex is taken.
    if (!BalanceUpdateNow(userId)) return Admission::UnknownUser;
    try {
        std::lock_guard lock(db.Mutex());
        return LaunchNonces::Claim(db.Handle(), nonce, userId, NowMs()) ? Admission::Admitted : Admission::LaunchUsed;
    } catch (const std::exception& error) {
        SLog::Error(std::string("game: launch claim failed: ") + error.what());
        // A claim that throws admits nobody, as it is not known whether the nonce is held.
        return Admission::LaunchUsed;
    }
}

void GameHub::ReleaseLaunch(const std::string& nonce) {
    // A release that fails leaves the nonce held: the player launches the game again.
    try {
        std::lock_guard lock(db.Mutex());
        LaunchNonces::Release(db.Handle(), nonce, NowMs());
    } catch (const std::exception& error) {
        SLog::Error(std::string("game: launch release failed: ") + error.what());
    }
}

void GameHub::Join(const std::shared_ptr<GameLink>& link) {
    // The list holds weak pointers: joining does not keep a connection alive.
    std::lock_guard lock(linksMutex);
    links.push_back(link);
}

void GameHub::Leave(const GameLink* link) {
    std::lock_guard lock(linksMutex);
    std::erase_if(links, [&](const std::weak_ptr<GameLink>& weak) {
        std::shared_ptr<GameLink> live = weak.lock();
        // Expired entries go too, so a link that is already being destroyed, whose weak pointer no
        // longer locks, is still removed.
        return !live || live.get() == link;
    });
}

// Returns a snapshot, so callers send and close without holding linksMutex, and a link may leave
// meanwhile.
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
