#pragma once
// Behaviour attached to a screen object. Lifecycle, driven by the engine:
//   Awake      once, when the object is first shown in the hierarchy (after scene wiring)
//   OnEnable   each time the object becomes shown (and the component is enabled)
//   Start      once, before the first Update
//   Update     once per frame while shown and enabled
//   OnDisable  when hidden, disabled or destroyed; its routines are stopped first
//   OnDestroy  once, at the end of the frame in which the object was destroyed
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace engine {

class GameObject;
class Engine;
class CloneMap;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner; }
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool on);
    // Shown in the hierarchy, enabled and not being destroyed.
    bool IsActiveAndEnabled() const;

    RoutineHandle StartRoutine(Task task);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Template copies: point references into the template at the copy's objects.
    virtual void OnCloned(const CloneMap&) {}
    virtual std::shared_ptr<Component> Clone() const = 0;

    // A registration that ends with this component (after its OnDestroy); copies of the
    // component keep none.
    void Keep(Subscription subscription) { kept.push_back(std::move(subscription)); }

protected:
    // Copies keep their data but none of the engine's bookkeeping.
    Component(const Component& other) : std::enable_shared_from_this<Component>(), isEnabled(other.isEnabled) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner = nullptr;
    bool isEnabled = true;
    bool awakened = false;
    bool started = false;
    bool enabledCalled = false;
    bool destroyed = false;
    std::vector<std::weak_ptr<RoutineState>> routines;
    std::vector<Subscription> kept;
};

// Gives a component type its Clone().
template <class Derived>
class ComponentOf : public Component {
public:
    std::shared_ptr<Component> Clone() const override {
        // One that holds registrations of its own (a single instance) is never a template.
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_shared<Derived>(static_cast<const Derived&>(*this));
        } else {
            throw std::logic_error("component cannot be copied");
        }
    }
};

}  // namespace engine
