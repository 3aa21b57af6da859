#pragma once
// Cuts the main loop's idle sleep short from any thread: a worker's finished result or a
// WebSocket message wakes the window's loop, which then runs the frame that takes it. The
// front end installs the handler (an event posted to its own queue); without one (headless,
// tests) a notification does nothing, since those loops never sleep on events.
#include <functional>
#include <mutex>
#include <utility>

namespace engine {

class WakeSignal {
public:
    void SetHandler(std::function<void()> wake) {
        std::lock_guard lock(mutex);
        handler = std::move(wake);
    }
    void Notify() const {
        std::function<void()> wake;
        {
            std::lock_guard lock(mutex);
            wake = handler;
        }
        if (wake) wake();
    }

private:
    mutable std::mutex mutex;
    std::function<void()> handler;
};

}  // namespace engine
