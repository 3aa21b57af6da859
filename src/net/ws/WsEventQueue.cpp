/*
 * Passes events from the IO thread to the main thread and tracks the connection's state under one
 * mutex. Begin names the live session, Open and Message are accepted only from it in the right
 * state, and End retires it.
 */
#include "net/ws/WsEventQueue.h"

#include <utility>

namespace net::detail {

void WsEventQueue::Begin(std::uint64_t session) {
    std::lock_guard lock(mutex);
    live = session;
    state = State::Connecting;
}

bool WsEventQueue::Open(std::uint64_t session) {
    {
        std::lock_guard lock(mutex);
        // A late success from a closed or replaced session is dropped, and false tells the caller
        // so.
        if (session != live || state != State::Connecting) return false;
        state = State::Open;
        events.push_back({WsEvent::Kind::Opened, {}});
    }
    // Called after the block because Wake takes the same non-recursive mutex.
    Wake();
    return true;
}

void WsEventQueue::Message(std::uint64_t session, std::string text) {
    {
        std::lock_guard lock(mutex);
        if (session != live || state != State::Open) return;
        events.push_back({WsEvent::Kind::Message, std::move(text)});
    }
    Wake();
}

bool WsEventQueue::End(std::uint64_t session, WsEvent event) {
    {
        std::lock_guard lock(mutex);
        // Zero is refused explicitly, as it would match `live` when idle.
        if (session == 0 || session != live) return false;
        // Clearing the id lets only the first End of a session queue its event.
        live = 0;
        state = State::Idle;
        events.push_back(std::move(event));
    }
    Wake();
    return true;
}

// Leaves the state alone, so a refused Send does not end anything.
void WsEventQueue::Notice(WsEvent event) {
    {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }
    Wake();
}

void WsEventQueue::SetWakeUp(std::function<void()> wake) {
    std::lock_guard lock(mutex);
    wakeUp = std::move(wake);
}

void WsEventQueue::Wake() const {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex);
        // Copied under the lock but called outside it, so the callback may use the queue.
        wake = wakeUp;
    }
    if (wake) wake();
}

void WsEventQueue::Take(std::vector<WsEvent>& out) {
    // Emptied before the swap, so the queue inherits a clear vector with its capacity.
    out.clear();
    std::lock_guard lock(mutex);
    out.swap(events);
}

bool WsEventQueue::IsConnecting() const {
    std::lock_guard lock(mutex);
    return state == State::Connecting;
}

bool WsEventQueue::IsOpen() const {
    std::lock_guard lock(mutex);
    return state == State::Open;
}

}  // namespace net::detail
