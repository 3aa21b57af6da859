#pragma once
// What the game server does, apart from the network: answers spin requests, keeps the open
// connections for pushes, and holds the test controls' state. Spins and the reads the
// network side needs go to the ledger writer, so the network threads never wait on the disk;
// answers come back through callbacks, in the order the requests arrived.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/game/ForcedOutcomes.h"
#include "services/game/GameLink.h"
#include "services/game/LedgerWriter.h"
#include "services/game/SlotMaths.h"
#include "services/game/SpinLedger.h"

namespace services {

class ServiceDb;

// Batched: the ledger writer's group commit. PerSpin: each spin in its own transaction on
// the network thread that received it (the earlier design, kept as the load baseline).
enum class LedgerCommit { Batched, PerSpin };

class GameHub {
public:
    using Reply = std::function<void(std::string)>;

    GameHub(ServiceDb& db, std::uint64_t seed, LedgerCommit commit = LedgerCommit::Batched,
            const rules::GameData& game = rules::TorvanGame());

    const rules::GameData& Game() const { return maths.Game(); }
    ~GameHub();

    // Answers one received frame through `reply` (a spin result or an error report), maybe
    // later and from another thread. False while silent: the frame is dropped unplayed and
    // `reply` is never called.
    bool HandleFrame(const std::string& userId, std::string_view text, Reply reply);
    // A balance update for the user through `done`; nullopt when the user is unknown.
    void BalanceUpdate(const std::string& userId, std::function<void(std::optional<std::string>)> done);
    void UserExists(const std::string& userId, std::function<void(bool)> done);
    // The same read, waiting for it (test controls only).
    std::optional<std::string> BalanceUpdateNow(const std::string& userId);

    // Ends the ledger writer after it has committed and answered everything queued.
    void StopWriter();
    // Where the answers of committed spins are written (see LedgerWriter::SetRunner).
    void RunAnswersOn(LedgerWriter::Runner runner);

    void Join(const std::shared_ptr<GameLink>& link);
    void Leave(const GameLink* link);
    std::vector<std::shared_ptr<GameLink>> Links();

    ForcedOutcomes& Forced() { return forced; }
    void SetSilent(bool on) { silent = on; }
    bool Silent() const { return silent; }

    // Bytes queued for sending over every connection, not yet taken by the socket.
    std::atomic<long long>& OutgoingBytes() { return outgoingBytes; }

private:
    void PlaySpin(const std::string& userId, int bet, Reply reply);
    void Read(std::function<std::function<void()>()> work, std::function<void()> failed);
    std::string Answer(const Booking& booking, const std::string& userId, int bet);
    SpinOutcome Draw(const std::string& userId, int bet);

    SpinLedger ledger;
    std::mutex mathsMutex;
    SlotMaths maths;
    ForcedOutcomes forced;
    std::atomic<bool> silent{false};
    std::atomic<long long> outgoingBytes{0};
    std::mutex linksMutex;
    std::vector<std::weak_ptr<GameLink>> links;
    std::unique_ptr<LedgerWriter> writer;  // null in PerSpin
};

}  // namespace services
