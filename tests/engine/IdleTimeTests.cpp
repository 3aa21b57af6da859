// How long the window's loop may sleep after a frame: never while anything runs from frame to
// frame, else until the earliest timed wait; and what wakes it early.
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "support/EngineTest.h"

using namespace engine;
using support::EngineTest;

namespace {

struct Owner : ComponentOf<Owner> {};

Task Sleeps(double seconds) { co_await WaitForSeconds(seconds); }

Task EveryFrame() {
    for (;;) co_await NextFrame();
}

Task WaitsOn(const bool& flag) {
    co_await WaitUntil([&flag] { return flag; });
}

}  // namespace

TEST_F(EngineTest, IdleTimeFollowsWhatRunsNext) {
    static const bool never = false;
    static std::atomic<bool> release{false};
    struct Case {
        const char* name;
        std::function<void(Engine&, Owner&)> arrange;
        double want;
        bool timed;  // want counts from the arranging frame
    };
    const Case cases[] = {
        {"nothing waits", [](Engine&, Owner&) {}, Engine::maxIdleSleep, false},
        {"a timed wait", [](Engine&, Owner& o) { o.StartRoutine(Sleeps(0.3)); }, 0.3, true},
        {"the earliest of two timed waits",
         [](Engine&, Owner& o) {
             o.StartRoutine(Sleeps(0.7));
             o.StartRoutine(Sleeps(0.2));
         },
         0.2, true},
        {"a wait past the longest sleep", [](Engine&, Owner& o) { o.StartRoutine(Sleeps(30)); }, Engine::maxIdleSleep, false},
        {"a next-frame wait", [](Engine&, Owner& o) { o.StartRoutine(EveryFrame()); }, 0, false},
        {"a condition", [](Engine&, Owner& o) { o.StartRoutine(WaitsOn(never)); }, Engine::conditionPoll, false},
        {"the pointer held", [](Engine& e, Owner&) { e.input().QueuePointerDown({1, 1}); }, 0, false},
        {"a busy network hook", [](Engine& e, Owner& o) { o.Keep(e.AddFrameHook([] {}, [] { return true; })); }, 0, false},
        {"work on a worker",
         [](Engine& e, Owner&) {
             release = false;
             (void)e.workers().Run([] {
                 while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                 return 1;
             });
         },
         0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartEngine();
        auto* owner = eng->CreateObject("Owner")->AddComponent<Owner>();
        Frames(2);  // the new component has started
        ASSERT_EQ(eng->IdleTime(), Engine::maxIdleSleep);
        c.arrange(*eng, *owner);
        double arrangedAt = eng->clock().time;
        // The frame after the one that takes the arrangement is the steady state.
        Frames(2);
        double want = c.want;
        if (c.timed) want -= eng->clock().time - arrangedAt;
        EXPECT_NEAR(eng->IdleTime(), want, 1e-6);
        release = true;
    }
}

TEST_F(EngineTest, AFrameThatRanSomethingIsFollowedByAnother) {
    auto* owner = eng->CreateObject("Owner")->AddComponent<Owner>();
    EXPECT_EQ(eng->IdleTime(), 0) << "a component that has not started yet";
    Frames(2);
    owner->StartRoutine(Sleeps(0.05));
    Frames(3);  // 0.05 s ends in the third frame: the routine resumed there
    EXPECT_EQ(eng->IdleTime(), 0);
    Frames(1);
    EXPECT_EQ(eng->IdleTime(), Engine::maxIdleSleep);
}

TEST_F(EngineTest, FinishedWorkWakesTheLoop) {
    std::atomic<int> wakes{0};
    eng->wakeSignal().SetHandler([&wakes] { ++wakes; });
    auto job = eng->workers().Run([] { return 7; });
    for (int i = 0; i < 1000 && wakes == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GE(wakes.load(), 1);
    eng->wakeSignal().SetHandler(nullptr);
}
