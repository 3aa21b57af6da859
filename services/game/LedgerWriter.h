#pragma once
// The one thread that writes the spin ledger, and does nothing else: network threads hand it
// prepared spins and return at once; it takes whatever has queued up, books it in one durable
// transaction and only after the commit is on disk hands the booked spins back, one hand-over
// per network thread and batch (not one per spin). Under load a batch grows to many spins per
// fsync; alone, a spin commits by itself with no added wait. The writer is woken only when it
// sleeps: spins queued while it commits wait for the next batch without a wake-up of their own.
// After a batch of several, the writer waits a moment (at most half a commit's time, an eighth
// after a batch of many) for as many spins as it answered, since those players spin again at
// once.
// When spins come one at a time (the last batch held one), the network thread that submits a
// spin while the writer sleeps commits it itself: no hand-over at all, as a single-threaded
// server would; the writer thread takes over as soon as spins queue up behind it.
// On PostgreSQL, where one session's round trips bound what one writer commits, several
// writer threads each commit on a connection of their own (no database mutex): whichever is
// free takes what has queued, so batches commit side by side (the server groups their log
// flushes). They do not linger, and no spin is committed on a network thread.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "services/game/ForcedOutcomes.h"
#include "services/game/SpinLedger.h"

namespace services {

class ServiceDb;
class SqlConnection;

// A spin in the writer's hands. Its owner (the connection that played it) keeps it, reuses it
// for its next spin and stays alive through `keep` until it comes back.
struct LedgerSpin {
    SpinBooking booking;
    bool failed = false;     // nothing of it was kept (the database failed)
    int lane = 0;            // the network thread it goes back to
    // The chosen outcome it played, if a test chose one: given back when the spin is not booked.
    std::optional<ForcedOutcome> forced;
    bool forcedForAnyone = false;
    std::shared_ptr<void> keep;
    // Runs on the lane once the spin is durable (or failed), with `keep` still set.
    std::function<void(LedgerSpin&)> booked;
};

class LedgerWriter {
public:
    explicit LedgerWriter(ServiceDb& db, SpinLedger& ledger, std::size_t maxBatch = 1024);
    ~LedgerWriter();
    LedgerWriter(const LedgerWriter&) = delete;
    LedgerWriter& operator=(const LedgerWriter&) = delete;

    // Safe from any thread. After Stop() the spin comes back failed at once.
    void Submit(LedgerSpin* spin);
    // Where booked spins are handed back: all of one lane's spins of a batch in one call, in
    // the order they were submitted. Unset, they are finished on the writer thread itself.
    using Runner = std::function<void(int lane, std::vector<LedgerSpin*> spins)>;
    void SetRunner(Runner runner);
    // Books everything already queued, then ends the thread.
    void Stop();

    // The lane of the calling thread (set by each network thread for itself; -1 elsewhere).
    static int& CallerLane();
    // Finishes handed-back spins: runs each one's step and lets go of its owner.
    static void Finish(std::vector<LedgerSpin*>& spins);

    // Writer threads (and connections of their own) on PostgreSQL.
    static constexpr int kSharedWriters = 4;

private:
    void Run();
    // One of the writers on PostgreSQL, with its own connection.
    void RunShared(SqlConnection& connection);
    // On `own` without the database mutex, or (null) on the shared connection under it.
    void Commit(std::vector<LedgerSpin*>& batch, SqlConnection* own = nullptr);
    // `ownLane`: the lane whose spins are finished right here (-1: none).
    void HandBack(std::vector<LedgerSpin*>& batch, const Runner& runner, int ownLane);
    // Takes up to a batch from the queue; the mutex is held.
    void TakeBatch(std::vector<LedgerSpin*>& batch);

    ServiceDb& db;
    SpinLedger& ledger;
    std::size_t maxBatch;
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<LedgerSpin*> queue;
    std::vector<LedgerSpin*> callerBatch;  // an inline commit's, under `busy`
    std::vector<SpinBooking*> bookings;     // the batch being committed, under the database mutex
    Runner runner;
    bool sleeping = false;
    bool busy = false;  // a batch is being committed, by the writer or by a caller
    std::size_t lastBatch = 0;
    // After a batch of several: how many spins to wait for, and until when, before the next.
    static constexpr std::chrono::milliseconds kMaxLinger{2};
    static constexpr std::size_t kManyAnswered = 24;
    std::size_t lingerFor = 0;
    std::size_t lingerTarget = 0;  // set while the writer lingers; 0 otherwise
    std::chrono::steady_clock::time_point lingerUntil;
    bool stopping = false;
    std::thread thread;
    // PostgreSQL: the writers' own connections and threads (then `thread` is unused).
    std::vector<std::unique_ptr<SqlConnection>> ownConnections;
    std::vector<std::thread> sharedThreads;
    int sleepingShared = 0;
};

}  // namespace services
