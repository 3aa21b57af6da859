/*
 * Runs queued ledger tasks in batches on one thread, each batch in a single database transaction.
 * Submit() fills the queue under the mutex and wakes Run(), which takes up to maxBatch tasks and
 * passes them to Commit(). That returns one function holding every task's follow-up, run by the
 * runner if one is set, otherwise on this thread. Stop() lets the queue drain before it joins.
 */
#include "services/game/LedgerWriter.h"

#include <exception>
#include <string>

#include "services/common/ServiceDb.h"
#include "services/common/ServiceLog.h"
#include "services/common/SqlStatement.h"

namespace services {
namespace {

void RunCached(ServiceDb& db, const char* sql) { SqlStatement(db.Statements(), sql).Run(); }

}  // namespace

// A batch size of 0 would make Run() loop without ever taking a task, hence the minimum of 1. The
// thread is the last member, so the mutex and queue exist before Run() uses them.
LedgerWriter::LedgerWriter(ServiceDb& db, std::size_t maxBatch)
    : db(db), maxBatch(maxBatch == 0 ? 1 : maxBatch), thread([this] { Run(); }) {}

LedgerWriter::~LedgerWriter() { Stop(); }

void LedgerWriter::Submit(LedgerTask task) {
    {
        std::lock_guard lock(mutex);
        if (!stopping) {
            queue.push_back(std::move(task));
            wake.notify_one();
            return;
        }
    }
    // Called after the lock is released, so the callback can use this writer again without
    // deadlock.
    task.failed();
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
    wake.notify_one();
    // The destructor calls Stop() again after an explicit one; joinable() makes that second call
    // harmless.
    if (thread.joinable()) thread.join();
}

void LedgerWriter::Run() {
    std::vector<LedgerTask> batch;
    for (;;) {
        Runner handOver;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping, and all is written
            while (!queue.empty() && batch.size() < maxBatch) {
                batch.push_back(std::move(queue.front()));
                queue.pop_front();
            }
            // Copied under the lock, so a runner set during the commit applies from the next
            // batch.
            handOver = runner;
        }
        std::function<void()> steps = Commit(batch);
        batch.clear();
        if (handOver) {
            handOver(std::move(steps));
        } else {
            steps();
        }
    }
}

std::function<void()> LedgerWriter::Commit(std::vector<LedgerTask>& batch) {
    std::vector<std::function<void()>> done(batch.size());
    bool committed = false;
    {
        std::lock_guard lock(db.Mutex());
        try {
            ServiceDb::Transaction transaction(db);
            for (std::size_t i = 0; i < batch.size(); ++i) {
                RunCached(db, "SAVEPOINT task");
                try {
                    done[i] = batch[i].work();
                    RunCached(db, "RELEASE task");
                } catch (const std::exception& error) {
                    SLog::Error(std::string("game: ledger task failed: ") + error.what());
                    done[i] = nullptr;
                    RunCached(db, "ROLLBACK TO task");
                    // ROLLBACK TO undoes the task's writes but leaves the savepoint open; RELEASE
                    // removes it before the next task opens its own.
                    RunCached(db, "RELEASE task");
                }
            }
            transaction.Commit();
            committed = true;
        } catch (const std::exception& error) {
            SLog::Error(std::string("game: ledger batch of ") + std::to_string(batch.size()) +
                        " not committed: " + error.what());
        }
    }
    // Answers go out only now that the batch is on disk, and never under the database mutex.
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // If the second of three tasks throws, only its slot gets the failed callback; if the
        // commit fails, all three do, even those whose work succeeded.
        if (!committed || !done[i]) done[i] = std::move(batch[i].failed);
    }
    return [done = std::move(done)] {
        for (const std::function<void()>& step : done) step();
    };
}

}  // namespace services
