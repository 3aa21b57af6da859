/*
 * Turns queued input items into per-frame flags and pointer calls on components. BeginFrame resets
 * the flags, then hands the items to Deliver in order. A press or release at a point is hit tested
 * through the object tree, and the call goes to the hit object's handler or the nearest
 * ancestor's. The handler pressed is remembered until the release, which decides whether a click
 * follows. Target items name their object directly and skip the hit test.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Ui.h"

namespace engine {
namespace {

IPointerHandler* HandlerOf(GameObject* o) {
    for (auto& c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<IPointerHandler*>(c.get())) return h;
    }
    return nullptr;
}

bool BlocksPointer(GameObject* o) {
    // A raycast image without a handler still covers what lies behind it; the press then climbs to
    // an ancestor's handler, or reaches nobody.
    if (HandlerOf(o)) return true;
    auto* img = o->GetComponent<Image>();
    return img && img->IsActiveAndEnabled() && img->raycastTarget;
}

// Topmost object under the point that takes or blocks the pointer: later in draw order wins.
void HitTest(GameObject* o, Vec2 at, GameObject*& top) {
    if (!o->activeInHierarchy() || o->IsDestroyed()) return;
    Rect r = o->WorldRect();
    // Outside a clipping object its whole subtree is skipped. Without clipping, children that
    // stick out of their parent can still be hit.
    if (o->clipChildren && !r.Contains(at)) return;
    // Later visits overwrite top, so a child beats its parent and a later sibling beats an earlier
    // one.
    if (r.Contains(at) && BlocksPointer(o)) top = o;
    for (auto& k : o->children()) HitTest(k.get(), at, top);
}

// The pointer goes to the hit object's own handler or its nearest ancestor's.
IPointerHandler* Receiver(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (auto* h = HandlerOf(o)) return h;
    return nullptr;
}

}  // namespace

GameObject* Input::PressTarget() const {
    auto target = pressTarget.lock();
    return target && !target->IsDestroyed() ? target.get() : nullptr;
}

void Input::CancelPress() {
    // The list is emptied before the calls, so a nested cancel finds nothing to repeat. The
    // release that follows also finds it empty and gives no click.
    auto downOn = std::move(pressed);
    pressed.clear();
    for (auto* h : downOn) h->OnPointerUp();
}
GameObject* Input::TopTargetAt(const std::vector<GameObject*>& roots, Vec2 at) {
    GameObject* top = nullptr;
    for (auto* r : roots) HitTest(r, at, top);
    return top;
}

IPointerHandler* Input::ReceiverOf(GameObject* hit) { return hit ? Receiver(hit) : nullptr; }

void Input::BeginFrame(const std::vector<GameObject*>& roots) {
    downThisFrame = upThisFrame = backThisFrame = false;
    // The swap lets handlers add to the queue without disturbing this loop; such items wait for
    // the next frame.
    pending.swap(queue);
    queue.clear();
    for (const auto& item : pending) Deliver(item, roots);
    pending.clear();
}

void Input::Deliver(const Item& item, const std::vector<GameObject*>& roots) {
    switch (item.kind) {
        case Kind::Back: backThisFrame = true; return;
        case Kind::Touch:
            // Sets both edges without moving the pointer or reaching a handler.
            downThisFrame = upThisFrame = true;
            return;
        case Kind::Move: pointer = item.at; return;
        case Kind::Down: {
            pointer = item.at;
            downThisFrame = true;
            held = true;
            GameObject* top = nullptr;
            for (auto* r : roots) HitTest(r, item.at, top);
            pressed.clear();
            // Holds the object that was hit, which may be a plain image below the one whose
            // handler gets the press.
            pressTarget = top ? top->weak_from_this() : std::weak_ptr<GameObject>();
            if (auto* h = top ? Receiver(top) : nullptr) {
                pressed.push_back(h);
                h->OnPointerDown();
            }
            return;
        }
        case Kind::Up: {
            pointer = item.at;
            upThisFrame = true;
            held = false;
            GameObject* top = nullptr;
            for (auto* r : roots) HitTest(r, item.at, top);
            IPointerHandler* under = top ? Receiver(top) : nullptr;
            auto downOn = pressed;
            pressed.clear();
            for (auto* h : downOn) h->OnPointerUp();
            // A click needs press and release to reach the same handler. Pressing one button and
            // releasing over another gives the first OnPointerUp and neither a click.
            if (under && std::find(downOn.begin(), downOn.end(), under) != downOn.end()) under->OnPointerClick();
            return;
        }
        case Kind::TargetDown:
        case Kind::TargetUp:
        case Kind::TargetTap: {
            if (!item.target || item.target->IsDestroyed()) return;
            pointer = item.target->WorldRect().Center();
            IPointerHandler* h = Receiver(item.target);
            // TargetDown runs this block, TargetUp the next, and TargetTap both, giving down, up
            // and click within one item.
            if (item.kind != Kind::TargetUp) {
                pressTarget = item.target->weak_from_this();
                downThisFrame = true;
                held = true;
                if (h) h->OnPointerDown();
            }
            if (item.kind != Kind::TargetDown) {
                upThisFrame = true;
                held = false;
                if (h) h->OnPointerUp();
                if (h && item.kind == Kind::TargetTap) h->OnPointerClick();
            }
            return;
        }
    }
}

}  // namespace engine
