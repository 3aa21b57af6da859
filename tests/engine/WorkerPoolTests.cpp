/*
 * Runs jobs on the worker pool from coroutine routines and checks where they run and who gets the
 * result. A routine starts a job and waits on it; the stepped frames hand the result back and let
 * the routine go on. Jobs and routines write into locals of the test by reference, so a test must
 * settle the pool before those locals go out of scope.
 */
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineTest.h"
#include "engine/WorkerPool.h"

using namespace engine;
using support::EngineTest;

namespace {

struct Owner : ComponentOf<Owner> {};

// Steps frames until the pool has handed everything back (bounded).
void Settle(EngineTest& t, Engine& e, int maxFrames = 2000) {
    // The sleep gives the workers real time, as frames alone would pass too fast; 2000 rounds
    // bound the wait at a little over two seconds.
    for (int i = 0; i < maxFrames && e.workers().Outstanding() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        e.Frame(1.0 / 60);
    }
    // Runs even when nothing is outstanding, so a routine that still needs a step gets one.
    e.Frame(1.0 / 60);
    (void)t;
}

Task Square(Engine& e, int n, std::vector<std::string>& trace, std::thread::id& ranOn) {
    auto job = e.workers().Run([n, &ranOn] {
        ranOn = std::this_thread::get_id();
        return n * n;
    });
    co_await job.Wait();
    trace.push_back(job.Succeeded() ? std::to_string(job.Value()) : "failed");
}

Task Throwing(Engine& e, std::string& error) {
    // The exception must not escape on the worker: the job fails and carries its text to the
    // waiting routine.
    auto job = e.workers().Run([]() -> int { throw std::runtime_error("bad bytes"); });
    co_await job.Wait();
    error = job.Succeeded() ? "no error" : job.Error();
}

TEST_F(EngineTest, WorkerResultsReachTheirRoutinesOnTheMainThread) {
    auto* owner = eng->CreateObject("Owner")->AddComponent<Owner>();
    std::vector<std::string> trace;
    std::thread::id ranOn;
    owner->StartRoutine(Square(*eng, 7, trace, ranOn));
    std::string error;
    owner->StartRoutine(Throwing(*eng, error));
    Settle(*this, *eng);
    ASSERT_EQ(trace, std::vector<std::string>{"49"});
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(error, "bad bytes");
}

Task Marks(Engine& e, std::atomic<int>& started, bool& resumed) {
    auto job = e.workers().Run([&started] {
        ++started;
        // Keeps the workers busy, so that some of the 16 jobs are still queued when the owner is
        // switched off.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return 1;
    });
    co_await job.Wait();
    resumed = true;
}

TEST_F(EngineTest, StoppedRoutineNeverReceivesItsResult) {
    GameObject* o = eng->CreateObject("Owner");
    auto* owner = o->AddComponent<Owner>();
    std::atomic<int> started{0};
    bool resumed[16] = {};
    for (bool& r : resumed) owner->StartRoutine(Marks(*eng, started, r));
    o->SetActive(false);  // stops every routine at its wait
    Settle(*this, *eng);
    for (bool r : resumed) EXPECT_FALSE(r);
    // Work whose routine was gone before it began was skipped.
    EXPECT_LT(started.load(), 16);
    EXPECT_EQ(eng->workers().Outstanding(), 0u);
}

}  // namespace
