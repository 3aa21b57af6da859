#pragma once
// Input as the features read it during a frame, fed by the platform (or the automation
// runner) between frames. Pointer presses reach the topmost shown handler under the pointer.
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

// Implemented by components that react to the pointer (buttons, hold handlers).
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
};

class Input {
public:
    // Frame-scoped state, valid during updates and routines of the current frame.
    bool GetMouseButtonDown(int button) const { return button == 0 && downThisFrame; }
    bool GetMouseButtonUp(int button) const { return button == 0 && upThisFrame; }
    bool GetMouseButton(int button) const { return button == 0 && held; }
    int TouchCount() const { return held || downThisFrame ? 1 : 0; }
    bool BackPressed() const { return backThisFrame; }
    Vec2 PointerPosition() const { return pointer; }

    // Fed between frames.
    void QueuePointerDown(Vec2 at) { queue.push_back({Kind::Down, at, nullptr}); }
    void QueuePointerUp(Vec2 at) { queue.push_back({Kind::Up, at, nullptr}); }
    // The held pointer moved (a drag).
    void QueuePointerMove(Vec2 at) { queue.push_back({Kind::Move, at, nullptr}); }
    void QueueBack() { queue.push_back({Kind::Back, {}, nullptr}); }
    // A tap on the screen that reaches no control (skips, "touch anywhere").
    void QueueTouch() { queue.push_back({Kind::Touch, {}, nullptr}); }
    // Automation: press, release or tap this object directly (it need not be topmost).
    void QueueTargetDown(GameObject* target) { queue.push_back({Kind::TargetDown, {}, target}); }
    void QueueTargetUp(GameObject* target) { queue.push_back({Kind::TargetUp, {}, target}); }
    void QueueTargetTap(GameObject* target) { queue.push_back({Kind::TargetTap, {}, target}); }

    // The object the last press landed on (topmost under the pointer), while it exists.
    GameObject* PressTarget() const;
    // A drag took the press over (a scroll view): the pressed controls are released and get
    // no click from this press.
    void CancelPress();

    // The engine's input phase.
    void BeginFrame(const std::vector<GameObject*>& roots);

    // Hit testing as a touch sees it: the topmost shown object under the point that takes or
    // blocks the pointer (none when nothing does), and the handler a pointer on it reaches.
    static GameObject* TopTargetAt(const std::vector<GameObject*>& roots, Vec2 at);
    static IPointerHandler* ReceiverOf(GameObject* hit);

private:
    enum class Kind { Down, Up, Move, Back, Touch, TargetDown, TargetUp, TargetTap };
    struct Item {
        Kind kind;
        Vec2 at;
        GameObject* target;
    };
    void Deliver(const Item& item, const std::vector<GameObject*>& roots);

    std::vector<Item> queue;
    std::vector<Item> pending;
    bool downThisFrame = false, upThisFrame = false, held = false, backThisFrame = false;
    Vec2 pointer{};
    std::vector<IPointerHandler*> pressed;
    std::weak_ptr<GameObject> pressTarget;
};

}  // namespace engine
