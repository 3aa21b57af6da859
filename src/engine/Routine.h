#pragma once
// Routines: resumable work written as C++20 coroutines, started on a component and resumed
// by the engine at most once per frame, in start order.
//
//   engine::Task Blink(Image* img) {
//       for (;;) { img->color.a = 0; co_await engine::WaitForSeconds(0.5); ... }
//   }
//   StartRoutine(Blink(image));
//
// A Task is move-only; its frame is destroyed with it. Awaiting a Task runs it as a
// sub-routine (symmetric transfer back to the caller when it ends). The scheduler waits
// (time, next frame, condition, another routine) suspend the whole chain until the engine
// finds the wait over. Exceptions end the routine and are logged at its boundary.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        RoutineState* routine = nullptr;
        std::exception_ptr exception;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Task() = default;
    explicit Task(Handle h) : handle(h) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    Handle Raw() const { return handle; }

    // Awaiting a task runs it as part of the awaiting routine.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        handle.promise().continuation = parent;
        handle.promise().routine = parent.promise().routine;
        return handle;
    }
    void await_resume() {
        if (handle && handle.promise().exception) std::rethrow_exception(handle.promise().exception);
    }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

enum class WaitKind : std::uint8_t { None, NextFrame, Time, Condition, Routine };

// The frame clock a scheduler resumes its routines by; each routine reads its own scheduler's.
struct RoutineClock {
    double time = 0;
    std::uint64_t frame = 0;
};

// The scheduler's record of one started routine. Held by the engine; handles to it are weak.
struct RoutineState {
    Task root;
    std::weak_ptr<Component> owner;
    const RoutineClock* clock = nullptr;   // the scheduler's, which holds this state
    std::coroutine_handle<> resumePoint;  // innermost suspended coroutine of the chain
    WaitKind wait = WaitKind::None;
    double waitUntilTime = 0;             // for Time: clock time at which the wait is over
    std::uint64_t waitSetFrame = 0;       // a wait never ends in the frame that set it
    std::function<bool()> condition;      // for Condition
    std::weak_ptr<RoutineState> other;    // for Routine
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

// Handle to a started routine: stop it or wait for it. Empty when the routine ended at once.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state(std::move(s)) {}
    bool Running() const {
        auto s = state.lock();
        return s && !s->stopped && !s->finished;
    }
    std::weak_ptr<RoutineState> State() const { return state; }
    explicit operator bool() const { return Running(); }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a.state.owner_before(b.state) && !b.state.owner_before(a.state);
    }

private:
    std::weak_ptr<RoutineState> state;
};

namespace detail {
inline std::uint64_t CurrentFrame(const RoutineState* r) { return r->clock ? r->clock->frame : 0; }
inline double CurrentTime(const RoutineState* r) { return r->clock ? r->clock->time : 0; }

template <class P>
RoutineState* RoutineOf(std::coroutine_handle<P> h) {
    return h.promise().routine;
}
}  // namespace detail

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto* r = detail::RoutineOf(h);
        r->wait = WaitKind::NextFrame;
        r->waitSetFrame = detail::CurrentFrame(r);
        r->resumePoint = h;
    }
    void await_resume() const noexcept {}
};

// Resumes on the first frame at which this many seconds of frame time have passed.
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto* r = detail::RoutineOf(h);
        r->wait = WaitKind::Time;
        r->waitUntilTime = detail::CurrentTime(r) + seconds;
        r->waitSetFrame = detail::CurrentFrame(r);
        r->resumePoint = h;
    }
    void await_resume() const noexcept {}
};

// GCC 12 may destroy a temporary of a co_await expression twice. The waits below therefore
// keep what they own behind a pointer that their destructor clears, and hand it to the
// routine when it suspends; a second destruction finds nothing left. In routine bodies,
// build other non-trivial temporaries (strings, shared pointers) as named locals first.

// Resumes on the first frame (checked from the next one) at which the condition holds.
// Also the wait on an external completion: pass a condition that reads its done flag.
struct WaitUntil {
    template <class F>
    explicit WaitUntil(F&& c) : condition(new std::function<bool()>(std::forward<F>(c))) {}
    WaitUntil(WaitUntil&& other) noexcept : condition(std::exchange(other.condition, nullptr)) {}
    WaitUntil(const WaitUntil&) = delete;
    WaitUntil& operator=(const WaitUntil&) = delete;
    ~WaitUntil() { delete std::exchange(condition, nullptr); }

    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto* r = detail::RoutineOf(h);
        r->wait = WaitKind::Condition;
        if (condition) r->condition = std::move(*condition);
        r->waitSetFrame = detail::CurrentFrame(r);
        r->resumePoint = h;
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()>* condition;
};

// Resumes once another started routine has ended or was stopped.
struct WaitForRoutine {
    explicit WaitForRoutine(const RoutineHandle& h) : other(new std::weak_ptr<RoutineState>(h.State())) {}
    WaitForRoutine(WaitForRoutine&& o) noexcept : other(std::exchange(o.other, nullptr)) {}
    WaitForRoutine(const WaitForRoutine&) = delete;
    WaitForRoutine& operator=(const WaitForRoutine&) = delete;
    ~WaitForRoutine() { delete std::exchange(other, nullptr); }

    bool await_ready() const { return !other || !RoutineHandle(*other).Running(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto* r = detail::RoutineOf(h);
        r->wait = WaitKind::Routine;
        r->other = *other;
        r->waitSetFrame = detail::CurrentFrame(r);
        r->resumePoint = h;
    }
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState>* other;
};

// An external completion that routines can wait for (set from the main thread).
class Completion {
public:
    Completion() : done(std::make_shared<bool>(false)) {}
    void Complete() { *done = true; }
    bool Done() const { return *done; }
    WaitUntil Wait() const {
        auto flag = done;
        return WaitUntil([flag] { return *flag; });
    }

private:
    std::shared_ptr<bool> done;
};

}  // namespace engine
