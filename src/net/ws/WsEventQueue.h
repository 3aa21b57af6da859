#pragma once
// The hand-over between the IO thread and the main thread, and the connection state that
// goes with it. Each connection attempt is a session with its own id; only the live
// session may add events, so a connection's events always read Opened, Message*, then
// exactly one Error or Closed, even when the main thread ends it while the IO thread is
// still reporting.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "net/ws/WsEvent.h"

namespace net::detail {

class WsEventQueue {
public:
    void Begin(std::uint64_t session);
    // Queues Opened; false when the session is no longer live.
    bool Open(std::uint64_t session);
    void Message(std::uint64_t session, std::string text);
    // Queues the session's last event and makes it no longer live; false when it was not.
    bool End(std::uint64_t session, WsEvent event);
    // An event outside any session's sequence (a refused send, an unusable address).
    void Notice(WsEvent event);
    // Swaps the queue with `out` (cleared first), so the caller's buffer is reused.
    void Take(std::vector<WsEvent>& out);

    // Called (on the IO thread) after each queued event: wakes a main loop that sleeps.
    void SetWakeUp(std::function<void()> wake);

    bool IsConnecting() const;
    bool IsOpen() const;

private:
    enum class State { Idle, Connecting, Open };
    void Wake() const;

    mutable std::mutex mutex;
    std::vector<WsEvent> events;
    std::uint64_t live = 0;
    State state = State::Idle;
    std::function<void()> wakeUp;
};

}  // namespace net::detail
