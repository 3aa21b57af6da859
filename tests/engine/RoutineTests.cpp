/*
 * Checks the routine scheduler: when a routine resumes, what each kind of wait waits for, and what
 * ends a routine early. StartRoutine runs a body up to its first wait at once, and each frame then
 * resumes those whose wait is over, so a counter is one ahead of the number of frames. Routines
 * belong to a component and end with it. Most bodies write through references to locals of the
 * test, which therefore have to outlive the routine.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"

using namespace engine;

using support::EngineTest;

namespace {

struct Recorder : ComponentOf<Recorder> {
    std::vector<std::string>* trace = nullptr;
};

// The name is taken by value because the body goes on after the caller's temporary string is gone.
// The trace is a reference and must stay alive.
Task Steps(std::vector<std::string>& trace, std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        trace.push_back(name + std::to_string(i));
        co_await NextFrame();
    }
}

Task Timed(std::vector<double>& at, const Engine& e, double wait) {
    co_await WaitForSeconds(wait);
    at.push_back(e.clock().time);
}

Task Child(std::vector<std::string>& trace) {
    trace.push_back("child-start");
    co_await WaitForSeconds(0.05);
    trace.push_back("child-end");
}

// Awaiting a Task runs the child inside this routine; the parent goes on only when the child has
// finished.
Task Parent(std::vector<std::string>& trace) {
    trace.push_back("parent-start");
    co_await Child(trace);
    trace.push_back("parent-end");
}

// Waits once before throwing, so the exception comes up while a frame resumes the routine and not
// inside StartRoutine.
Task Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Task Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

}  // namespace

TEST_F(EngineTest, RoutinesResumeOncePerFrameInStartOrderAcrossComponents) {
    std::vector<std::string> trace;
    auto* a = eng->CreateObject("A")->AddComponent<Recorder>();
    auto* b = eng->CreateObject("B")->AddComponent<Recorder>();
    // Started as b, a, c on two components, so an order by component or by creation would show up
    // in the trace.
    b->StartRoutine(Steps(trace, "b", 3));
    a->StartRoutine(Steps(trace, "a", 3));
    b->StartRoutine(Steps(trace, "c", 3));
    // Starting runs each body up to its first wait.
    EXPECT_EQ(trace, (std::vector<std::string>{"b0", "a0", "c0"}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"b0", "a0", "c0", "b1", "a1", "c1"}));
}

TEST_F(EngineTest, TimeWaitsEndOnFrameTimeSummed) {
    std::vector<double> at;
    auto* c = eng->CreateObject("A")->AddComponent<Recorder>();
    c->StartRoutine(Timed(at, *eng, 0.4));
    c->StartRoutine(Timed(at, *eng, 0.0));
    Frames(30);
    // The zero wait was started second but ends first, so it holds the first entry.
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 1.0 / 60, 1e-9);  // a zero wait still waits for the next frame
    // Twenty-four additions of 1/60 need not give exactly 0.4, and the rounding must not push the
    // end to frame 25.
    EXPECT_NEAR(at[1], 24.0 / 60, 1e-9);  // 0.4 s is exactly 24 frames at 60 fps
}

TEST_F(EngineTest, AwaitingATaskRunsItAndReturns) {
    std::vector<std::string> trace;
    auto* c = eng->CreateObject("A")->AddComponent<Recorder>();
    c->StartRoutine(Parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start"}));
    // Five frames make about 0.083 s, enough for the child's 0.05 s.
    Frames(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(EngineTest, WaitForRoutineAndConditionAndCompletion) {
    auto* c = eng->CreateObject("A")->AddComponent<Recorder>();
    int ticks = 0;
    auto forever = c->StartRoutine(Forever(ticks));
    bool afterOther = false, afterCondition = false, afterCompletion = false;
    Completion done;
    // These lambdas capture nothing and take what they need as parameters. A coroutine copies its
    // parameters into its own frame but not the captures of the lambda it came from.
    auto waiter = [](RoutineHandle h, bool& flag) -> Task {
        co_await WaitForRoutine(h);
        flag = true;
    };
    auto cond = [](int& t, bool& flag) -> Task {
        co_await WaitUntil([&t] { return t >= 5; });
        flag = true;
    };
    // The completion is passed by value, yet completing the test's own one ends this wait, so
    // copies share one state.
    auto completion = [](Completion d, bool& flag) -> Task {
        co_await d.Wait();
        flag = true;
    };
    c->StartRoutine(waiter(forever, afterOther));
    c->StartRoutine(cond(ticks, afterCondition));
    c->StartRoutine(completion(done, afterCompletion));
    // The counter is 1 after the start and 6 after five frames, so the condition of 5 is met on
    // the way.
    Frames(5);
    EXPECT_TRUE(afterCondition);
    EXPECT_FALSE(afterOther);
    EXPECT_FALSE(afterCompletion);
    done.Complete();
    // Being stopped counts as an end for whoever waits on the routine, even though its body never
    // returns.
    c->StopRoutine(forever);
    Frames(1);
    EXPECT_TRUE(afterOther);
    EXPECT_TRUE(afterCompletion);
}

TEST_F(EngineTest, RoutinesStopWhenOwnerHiddenOrDestroyed) {
    int hiddenTicks = 0, destroyedTicks = 0, parentHiddenTicks = 0;
    auto* hidden = eng->CreateObject("Hidden")->AddComponent<Recorder>();
    auto* destroyed = eng->CreateObject("Destroyed")->AddComponent<Recorder>();
    GameObject* parent = eng->CreateObject("Parent");
    auto* child = parent->AddChild("Child")->AddComponent<Recorder>();
    hidden->StartRoutine(Forever(hiddenTicks));
    destroyed->StartRoutine(Forever(destroyedTicks));
    child->StartRoutine(Forever(parentHiddenTicks));
    // One tick from the start and two from the frames make 3, the value at which each counter has
    // to stay.
    Frames(2);
    hidden->gameObject()->SetActive(false);
    eng->Destroy(destroyed->gameObject());
    // The child's own object is not switched off; hiding an object above it is enough to stop its
    // routines.
    parent->SetActive(false);
    Frames(3);
    EXPECT_EQ(hiddenTicks, 3);
    EXPECT_EQ(destroyedTicks, 3);
    EXPECT_EQ(parentHiddenTicks, 3);
    // Showing again does not bring a stopped routine back.
    hidden->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(hiddenTicks, 3);
    EXPECT_EQ(eng->routines().Count(), 0u);
}

TEST_F(EngineTest, StopAllRoutinesAndSelfStop) {
    auto* c = eng->CreateObject("A")->AddComponent<Recorder>();
    int a = 0, b = 0, self = 0;
    c->StartRoutine(Forever(a));
    c->StartRoutine(Forever(b));
    auto selfStopper = [](Component* owner, int& n) -> Task {
        for (;;) {
            // At the first frame a and b resume before this routine and reach 2, then it stops all
            // three. It is itself running at that moment, so it carries on to the next wait and is
            // not resumed from there.
            if (++n == 2) owner->StopAllRoutines();
            co_await NextFrame();
        }
    };
    c->StartRoutine(selfStopper(c, self));
    Frames(4);
    EXPECT_EQ(self, 2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
}

TEST_F(EngineTest, ExceptionInRoutineIsLoggedNotSwallowed) {
    // Set up before the routine starts, so that the failure is captured.
    LogCapture log;
    auto* c = eng->CreateObject("A")->AddComponent<Recorder>();
    c->StartRoutine(Throws());
    Frames(2);
    EXPECT_TRUE(log.Contains("Routine failed: boom")) << log.All();
    // A routine that failed is dropped from the scheduler and not resumed again.
    EXPECT_EQ(eng->routines().Count(), 0u);
}

// Waits holding owning captures release each exactly once. The lambda is a named local, as
// routines must write it: GCC 12 destroys a lambda written inside co_await twice.
TEST_F(EngineTest, WaitsWithOwningCapturesReleaseThemOnce) {
    auto* c = eng->CreateObject("A")->AddComponent<Recorder>();
    auto flag = std::make_shared<bool>(false);
    std::weak_ptr<bool> watch = flag;
    int other = 0;
    auto forever = c->StartRoutine(Forever(other));
    bool done = false;
    auto body = [](std::shared_ptr<bool> f, RoutineHandle h, bool& out) -> Task {
        // The body now holds the flag twice, in its parameter and in this lambda, and the wait is
        // given the lambda as well.
        auto flagSet = [f] { return *f; };
        co_await WaitUntil(flagSet);
        co_await WaitForRoutine(h);
        out = true;
    };
    c->StartRoutine(body(flag, forever, done));
    Frames(2);
    *flag = true;
    Frames(2);
    // The condition is met by now, so the body has moved on to its second wait and stays there
    // until the other routine ends.
    EXPECT_FALSE(done);
    c->StopRoutine(forever);
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(flag.use_count(), 1);  // ours only: the routine's copies are gone, none freed twice
    flag.reset();
    // With the test's own reference dropped, nothing may still keep the flag alive.
    EXPECT_TRUE(watch.expired());
}

namespace {
Task MarkAfter(bool& done, double seconds) {
    co_await WaitForSeconds(seconds);
    done = true;
}
}  // namespace

// Two engines in one process (a test beside its services, say): a wait is measured on its own
// scheduler's clock, whatever the other's says.
TEST(RoutineClockTest, EachSchedulerWaitsOnItsOwnClock) {
    RoutineScheduler first, second;
    first.SetClock(10, 600);
    // Set last and to 0, so a clock shared by both would put the end of the wait at 1 instead of
    // 11, and the step at about 10.017 would already finish it.
    second.SetClock(0, 0);
    bool done = false;
    auto routine = first.Start(MarkAfter(done, 1.0), {});
    first.SetClock(10 + 1.0 / 60, 601);
    first.Step();
    EXPECT_FALSE(done) << "the wait ended on the other scheduler's clock";
    // The wait began at 10 and lasts 1 second, so it ends exactly at 11: reaching the time is
    // enough.
    first.SetClock(11, 660);
    first.Step();
    EXPECT_TRUE(done);
}
