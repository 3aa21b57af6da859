#pragma once
// A multicast event. Listeners added or removed while the event is raised take effect on
// the next raise, so a handler may safely unsubscribe itself.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    std::size_t AddListener(Listener listener) {
        std::size_t id = nextId++;
        listeners.push_back({id, std::move(listener), true});
        return id;
    }
    void RemoveListener(std::size_t id) {
        for (auto& entry : listeners)
            if (entry.id == id) entry.live = false;
        if (depth == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& entry : listeners) entry.live = false;
        if (depth == 0) Compact();
    }
    void Invoke(Args... args) {
        std::size_t count = listeners.size();
        ++depth;
        for (std::size_t i = 0; i < count; ++i) {
            if (!listeners[i].live) continue;
            // Copy: the handler may add listeners, which can move the vector.
            Listener call = listeners[i].fn;
            call(args...);
        }
        --depth;
        if (depth == 0) Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : listeners) n += entry.live ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        std::size_t id;
        Listener fn;
        bool live;
    };
    void Compact() {
        std::erase_if(listeners, [](const Entry& e) { return !e.live; });
    }
    std::vector<Entry> listeners;
    std::size_t nextId = 1;
    int depth = 0;
};

}  // namespace engine
