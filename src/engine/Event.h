#pragma once
// A multicast event. Listeners added or removed while the event is raised take effect on
// the next raise, so a handler may safely unsubscribe itself. AddListener hands back the
// registration; it ends when that subscription is destroyed (or kept by a component, with
// the component).
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Subscription.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy (a template's copied control) gets the listeners but none of the original's
    // subscriptions: those end only the original's entries.
    Event(const Event& other) : core(std::make_shared<Core>()) {
        for (const auto& entry : other.core->listeners)
            if (entry.live) core->listeners.push_back(entry);
        core->nextId = other.core->nextId;
    }
    Event& operator=(const Event&) = delete;

    Subscription AddListener(Listener listener) {
        std::size_t id = core->nextId++;
        core->listeners.push_back({id, std::move(listener), true});
        return Subscription([weak = std::weak_ptr<Core>(core), id] {
            if (auto c = weak.lock()) c->Remove(id);
        });
    }
    void RemoveAllListeners() {
        for (auto& entry : core->listeners) entry.live = false;
        if (core->depth == 0) core->Compact();
    }
    void Invoke(Args... args) {
        // Held: a handler may destroy the event's owner.
        std::shared_ptr<Core> c = core;
        std::size_t count = c->listeners.size();
        ++c->depth;
        for (std::size_t i = 0; i < count; ++i) {
            if (!c->listeners[i].live) continue;
            // Copy: the handler may add listeners, which can move the vector.
            Listener call = c->listeners[i].fn;
            call(args...);
        }
        --c->depth;
        if (c->depth == 0) c->Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : core->listeners) n += entry.live ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        std::size_t id;
        Listener fn;
        bool live;
    };
    struct Core {
        void Remove(std::size_t id) {
            for (auto& entry : listeners)
                if (entry.id == id) entry.live = false;
            if (depth == 0) Compact();
        }
        void Compact() {
            std::erase_if(listeners, [](const Entry& e) { return !e.live; });
        }
        std::vector<Entry> listeners;
        std::size_t nextId = 1;
        int depth = 0;
    };
    std::shared_ptr<Core> core = std::make_shared<Core>();
};

}  // namespace engine
