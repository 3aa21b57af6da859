#pragma once
// What the game server does, apart from the network: reads spin requests, plays and books
// spins, keeps the open connections for pushes, and holds the test controls' state. A spin is
// drawn, priced and recorded as text on the network thread that read it; the ledger writer
// only runs its SQL, and the answer is written on that network thread again. Reads (balances,
// the user check at upgrade) go to the reader connections and never wait for the writer.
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

// What a received frame asks for.
struct FrameVerdict {
    enum class Kind { Spin, Refused, Ignored } kind = Kind::Refused;
    int bet = 0;        // Spin
    std::string reply;  // Refused: the error report to send
};

class GameHub {
public:
    GameHub(ServiceDb& db, std::uint64_t seed, LedgerCommit commit = LedgerCommit::Batched,
            const rules::GameData& game = rules::TorvanGame());

    const rules::GameData& Game() const { return maths.Game(); }
    ~GameHub();

    // Ignored while silent (the frame is dropped unplayed and unanswered).
    FrameVerdict ReadFrame(const std::string& userId, std::string_view text);
    // Draws the spin, prepares it in `spin` and books it; `spin.booked` then runs on
    // `spin.lane` once the spin is durable: later (batched) or before this returns (per spin).
    void PlaySpin(LedgerSpin& spin, const std::string& userId, int bet);
    // The answer to a booked spin: its result, or the error report. A chosen outcome that a
    // spin not booked had taken is kept for the next spin.
    std::string Answer(LedgerSpin& spin);

    // A balance update for the user; nullopt when the user is unknown or the read failed.
    std::optional<std::string> BalanceUpdateNow(const std::string& userId);
    // Admission of a connection whose launch signature verified: the user must exist and the
    // launch's nonce be claimed now (unexpired, held by no other connection; LaunchNonces).
    // Connections are rare beside spins: the claim takes the write connection in passing.
    enum class Admission { Admitted, UnknownUser, LaunchUsed };
    Admission Admit(const std::string& userId, const std::string& nonce);
    // The admitted connection has ended: its nonce may admit a reconnection for a while.
    // Never throws (a session's destructor calls it).
    void ReleaseLaunch(const std::string& nonce);

    // Ends the ledger writer after it has committed and handed back everything queued.
    void StopWriter();
    // Where booked spins are handed back (see LedgerWriter::SetRunner).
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
    SpinOutcome Draw(LedgerSpin& spin, const std::string& userId, int bet);

    ServiceDb& db;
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
