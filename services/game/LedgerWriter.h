#pragma once
// The one thread that writes the spin ledger. Callers queue tasks and return at once; the
// writer takes whatever has queued up, runs it in one durable transaction (each task in a
// savepoint of its own, so one failing task costs only itself) and only after the commit is
// on disk tells each task how it went. Under load a batch grows to many tasks per fsync;
// alone, a task commits by itself with no added wait.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

class ServiceDb;

struct LedgerTask {
    // Runs on the writer thread inside the batch's transaction, with the database mutex held;
    // returns what to do once the batch is durable. Throwing rolls back this task only.
    std::function<std::function<void()>()> work;
    // Called instead of the returned step when nothing of the work was kept.
    std::function<void()> failed;
};

class LedgerWriter {
public:
    explicit LedgerWriter(ServiceDb& db, std::size_t maxBatch = 512);
    ~LedgerWriter();
    LedgerWriter(const LedgerWriter&) = delete;
    LedgerWriter& operator=(const LedgerWriter&) = delete;

    // Safe from any thread. After Stop() the task fails at once.
    void Submit(LedgerTask task);
    // Where the after-commit steps run: each batch's steps as one unit, handed over in commit
    // order. Unset, they run on the writer thread itself, delaying the next batch by the time
    // they take (the answers' JSON, say).
    using Runner = std::function<void(std::function<void()>)>;
    void SetRunner(Runner runner);
    // Commits everything already queued, then ends the thread.
    void Stop();

private:
    void Run();
    // The batch in one transaction; returns its after-commit steps, in order.
    std::function<void()> Commit(std::vector<LedgerTask>& batch);

    ServiceDb& db;
    std::size_t maxBatch;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<LedgerTask> queue;
    Runner runner;
    bool stopping = false;
    std::thread thread;
};

}  // namespace services
