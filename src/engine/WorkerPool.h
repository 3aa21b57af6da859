#pragma once
// A few worker threads owned by the engine for work that must not hold up the frame
// (decoding, encoding, hashing, file reads and writes). Workers only compute and enqueue;
// the main thread takes the whole queue of finished work in a frame hook, before routines
// resume, and hands each result to its job there. A routine waits on its job:
//
//   auto job = engine.workers().Run([bytes] { return Decode(bytes); });
//   co_await job.Wait();
//   if (job.Succeeded()) Use(job.Value());
//
// The job's state belongs to the waiting routine: when the routine is stopped its frame (and
// the job) is gone, work not yet begun is skipped, and a finished result is dropped unseen.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace engine {

template <class T>
struct WorkState {
    std::optional<T> value;
    std::string error;  // the exception's text when the work threw
    bool done = false;
};

template <class T>
class WorkJob {
public:
    WorkJob() = default;
    explicit WorkJob(std::shared_ptr<WorkState<T>> s) : state(std::move(s)) {}

    // A wait that ends in the routines phase of the frame whose hook delivered the result.
    WaitUntil Wait() const {
        std::weak_ptr<WorkState<T>> weak = state;
        return WaitUntil([weak] {
            auto s = weak.lock();
            return !s || s->done;
        });
    }
    bool Done() const { return state && state->done; }
    bool Succeeded() const { return Done() && state->value.has_value(); }
    T& Value() { return *state->value; }
    const std::string& Error() const { return state->error; }

private:
    std::shared_ptr<WorkState<T>> state;
};

class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads = DefaultThreads());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    static std::size_t DefaultThreads();
    // Runs work at once on the posting (main) thread instead; results still arrive in the
    // next frame hook. For measuring what the workers save, and for fully repeatable runs.
    void SetRunOnMainThread(bool on) { onMainThread = on; }
    // Called on the worker after each finished piece of work: wakes a main loop that sleeps.
    void SetWakeUp(std::function<void()> wake);

    // Runs fn() on a worker; its result (or the text of what it threw) reaches the job on the
    // main thread. fn may be move-only; it must not touch screen objects.
    template <class F>
    auto Run(F fn) -> WorkJob<std::invoke_result_t<F&>> {
        using T = std::invoke_result_t<F&>;
        auto state = std::make_shared<WorkState<T>>();
        std::weak_ptr<WorkState<T>> weak = state;
        auto work = std::make_shared<F>(std::move(fn));
        Post([this, weak, work] {
            if (weak.expired()) return;  // its routine was stopped before the work began
            auto result = std::make_shared<std::optional<T>>();
            auto error = std::make_shared<std::string>();
            try {
                result->emplace((*work)());
            } catch (const std::exception& e) {
                *error = e.what();
            } catch (...) {
                *error = "unknown failure";
            }
            Finish([weak, result, error] {
                auto s = weak.lock();
                if (!s) return;
                s->value = std::move(*result);
                s->error = std::move(*error);
                s->done = true;
            });
        });
        return WorkJob<T>(std::move(state));
    }

    // Main thread: hands every finished result to its job. Called from the engine's frame hook.
    void Deliver();
    // Work posted and not yet delivered (queued, running or finished).
    std::size_t Outstanding() const;

private:
    void Post(std::function<void()> work);
    void Finish(std::function<void()> completion);
    void StartThreads();
    void WorkerLoop();

    const std::size_t threadCount;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::function<void()>> queue;  // taken from the front in post order
    std::size_t queueHead = 0;
    std::vector<std::function<void()>> finished;
    std::vector<std::function<void()>> delivering;  // the main thread's copy, reused
    std::vector<std::thread> threads;
    std::size_t outstanding = 0;
    bool stopping = false;
    bool onMainThread = false;
    std::function<void()> wakeUp;
};

}  // namespace engine
