#include "services/game/LedgerWriter.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "services/common/ServiceDb.h"
#include "services/common/SqlConnection.h"
#include "services/common/ServiceLog.h"

namespace services {

LedgerWriter::LedgerWriter(ServiceDb& db, SpinLedger& ledger, std::size_t maxBatch)
    : db(db), ledger(ledger), maxBatch(maxBatch == 0 ? 1 : maxBatch) {
    queue.reserve(this->maxBatch);
    for (int i = 0; i < kSharedWriters; ++i) {
        std::unique_ptr<SqlConnection> own = db.OpenWriter();
        if (!own) break;  // SQLite: the one writer
        ownConnections.push_back(std::move(own));
    }
    if (ownConnections.empty()) {
        thread = std::thread([this] { Run(); });
        return;
    }
    for (auto& own : ownConnections) sharedThreads.emplace_back([this, connection = own.get()] { RunShared(*connection); });
}

LedgerWriter::~LedgerWriter() { Stop(); }

void LedgerWriter::Submit(LedgerSpin* spin) {
    std::unique_lock lock(mutex);
    if (stopping) {
        lock.unlock();
        spin->failed = true;
        std::vector<LedgerSpin*> one{spin};
        Finish(one);
        return;
    }
    queue.push_back(spin);
    if (!sharedThreads.empty()) {
        if (sleepingShared > 0) {
            lock.unlock();
            wake.notify_one();
        }
        return;
    }
    if (queue.size() == lingerTarget) {
        lock.unlock();
        wake.notify_one();  // the lingering writer has as many as it waited for
        return;
    }
    if (busy) return;  // the batch being committed is followed by the next, this one in it
    if (!sleeping || lastBatch > 1) {
        if (sleeping) {
            sleeping = false;
            lock.unlock();
            wake.notify_one();
        }
        return;
    }
    // Alone: commit it on this thread.
    busy = true;
    std::vector<LedgerSpin*> batch;
    batch.swap(callerBatch);
    TakeBatch(batch);
    Runner handOver = runner;
    lock.unlock();
    Commit(batch);
    HandBack(batch, handOver, CallerLane());
    batch.clear();
    lock.lock();
    callerBatch.swap(batch);
    busy = false;
    if ((!queue.empty() && sleeping) || stopping) {
        sleeping = false;
        lock.unlock();
        wake.notify_one();
    }
}

int& LedgerWriter::CallerLane() {
    thread_local int lane = -1;
    return lane;
}

void LedgerWriter::SetRunner(Runner given) {
    std::lock_guard lock(mutex);
    runner = std::move(given);
}

void LedgerWriter::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
    for (std::thread& shared : sharedThreads) {
        if (shared.joinable()) shared.join();
    }
}

void LedgerWriter::TakeBatch(std::vector<LedgerSpin*>& batch) {
    if (queue.size() <= maxBatch) {
        batch.swap(queue);  // both keep their capacity: no allocation per batch
    } else {
        batch.assign(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(maxBatch));
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(maxBatch));
    }
    lastBatch = batch.size();
}

void LedgerWriter::Run() {
    std::vector<LedgerSpin*> batch;
    batch.reserve(maxBatch);
    for (;;) {
        Runner handOver;
        {
            std::unique_lock lock(mutex);
            // The players of the batch just answered spin again a moment later: starting the
            // next commit with the first of them back would make the rest wait for two. So
            // the writer waits for as many as it answered, but never longer than a fraction
            // of what a commit takes (nor past kMaxLinger).
            if (lingerFor > 0 && !stopping) {
                lingerTarget = lingerFor;
                wake.wait_until(lock, lingerUntil, [this] { return queue.size() >= lingerTarget || stopping; });
                lingerTarget = 0;
            }
            while ((queue.empty() || busy) && !stopping) {
                sleeping = true;
                wake.wait(lock);
            }
            sleeping = false;
            while (busy) wake.wait(lock);  // stopping: a caller's commit ends first
            if (queue.empty()) return;  // stopping, and all is written
            busy = true;
            TakeBatch(batch);
            handOver = runner;
        }
        auto started = std::chrono::steady_clock::now();
        Commit(batch);
        auto took = std::chrono::steady_clock::now() - started;
        HandBack(batch, handOver, -1);
        std::lock_guard lock(mutex);
        busy = false;
        lingerFor = batch.size() > 1 ? batch.size() : 0;
        // Many players come back close together: a shorter wait gathers most of them, and a
        // long one would leave the disk idle while the rest of the answers are still written.
        const auto share = batch.size() >= kManyAnswered ? took / 8 : took / 2;
        lingerUntil = std::chrono::steady_clock::now() + std::min<std::chrono::steady_clock::duration>(share, kMaxLinger);
        batch.clear();
    }
}

namespace {

// A transaction on a writer's own connection, rolled back unless committed.
class OwnTransaction {
public:
    explicit OwnTransaction(SqlConnection& connection) : connection(connection) { connection.Begin(); }
    ~OwnTransaction() {
        if (!done) connection.Rollback();
    }
    OwnTransaction(const OwnTransaction&) = delete;
    OwnTransaction& operator=(const OwnTransaction&) = delete;
    void Commit() {
        connection.Commit();
        done = true;
    }

private:
    SqlConnection& connection;
    bool done = false;
};

// Runs `work` on one connection in one transaction: the writer's own, or (null) the shared one,
// whose mutex the caller holds.
template <class Work>
void InTransaction(ServiceDb& db, SqlConnection* own, Work work) {
    if (own) {
        OwnTransaction transaction(*own);
        work(*own);
        transaction.Commit();
    } else {
        ServiceDb::Transaction transaction(db);
        work(db.Handle());
        transaction.Commit();
    }
}

}  // namespace

void LedgerWriter::RunShared(SqlConnection& connection) {
    std::vector<LedgerSpin*> batch;
    batch.reserve(maxBatch);
    for (;;) {
        Runner handOver;
        {
            std::unique_lock lock(mutex);
            while (queue.empty() && !stopping) {
                ++sleepingShared;
                wake.wait(lock);
                --sleepingShared;
            }
            if (queue.empty()) return;  // stopping, and all is written
            TakeBatch(batch);
            handOver = runner;
        }
        Commit(batch, &connection);
        HandBack(batch, handOver, -1);
        batch.clear();
    }
}

void LedgerWriter::Commit(std::vector<LedgerSpin*>& batch, SqlConnection* own) {
    std::unique_lock<std::mutex> lock;
    if (!own) lock = std::unique_lock(db.Mutex());
    // A batch's own list: writers on connections of their own commit side by side.
    std::vector<SpinBooking*> ownBookings;
    std::vector<SpinBooking*>& list = own ? ownBookings : bookings;
    try {
        list.clear();
        for (LedgerSpin* spin : batch) list.push_back(&spin->booking);
        InTransaction(db, own, [&](SqlConnection& connection) { ledger.BookAllLocked(connection, list); });
        return;
    } catch (const std::exception& error) {
        SLog::Error(std::string("game: ledger batch of ") + std::to_string(batch.size()) +
                    " not committed: " + error.what());
    }
    // The batch is rolled back whole; each spin is tried again alone, so one that cannot be
    // booked costs only itself.
    for (LedgerSpin* spin : batch) {
        try {
            InTransaction(db, own, [&](SqlConnection& connection) { ledger.BookLocked(connection, spin->booking); });
        } catch (const std::exception& error) {
            SLog::Error(std::string("game: spin of ") + SLog::Outside(spin->booking.spin.userId) + " not booked: " + error.what());
            spin->failed = true;
        }
    }
}

void LedgerWriter::HandBack(std::vector<LedgerSpin*>& batch, const Runner& handOver, int ownLane) {
    if (!handOver) {
        Finish(batch);
        return;
    }
    // One hand-over per lane: spins of one lane keep their order.
    std::vector<LedgerSpin*> lane;
    std::vector<bool> sent(batch.size(), false);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (sent[i]) continue;
        lane.clear();
        for (std::size_t j = i; j < batch.size(); ++j) {
            if (!sent[j] && batch[j]->lane == batch[i]->lane) {
                lane.push_back(batch[j]);
                sent[j] = true;
            }
        }
        if (batch[i]->lane == ownLane) {
            Finish(lane);
        } else {
            handOver(batch[i]->lane, std::move(lane));
            lane = {};
        }
    }
}

void LedgerWriter::Finish(std::vector<LedgerSpin*>& spins) {
    for (LedgerSpin* spin : spins) {
        std::shared_ptr<void> keep = std::move(spin->keep);  // the owner may go with it
        if (spin->booked) spin->booked(*spin);
    }
    spins.clear();
}

}  // namespace services
