#pragma once
// A registration (an event listener, a frame hook) held by its owner: destroying or
// resetting it unregisters. Move-only, like the HTTP request handles. Cancelling after the
// registry itself has gone does nothing.
#include <functional>
#include <utility>

namespace engine {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel(std::move(cancel)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : cancel(std::exchange(other.cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel = std::exchange(other.cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Unregisters now.
    void Reset() {
        if (auto c = std::exchange(cancel, nullptr)) c();
    }
    explicit operator bool() const { return static_cast<bool>(cancel); }

private:
    std::function<void()> cancel;
};

}  // namespace engine
