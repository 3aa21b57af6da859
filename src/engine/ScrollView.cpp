/*
 * Turns pointer input into a clamped position for the content object. While a press is held,
 * Update passes each frame to Drag, which moves the content and keeps a smoothed velocity;
 * otherwise Fling spends that velocity frame by frame. Both go through SetOffset, which holds the
 * offset within its range. The offset has no field of its own: Offset() reads it back as the
 * negated content position, which is how both learn what the clamp let through.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

constexpr float kRestSpeed = 1.0f;  // units per second below which a fling ends

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void ScrollView::Awake() { AnchorContent(); }

// Repeats the anchoring for content that was still null in Awake, where AnchorContent returned
// early.
void ScrollView::Start() { AnchorContent(); }

void ScrollView::AnchorContent() {
    gameObject()->clipChildren = true;
    if (!content) return;
    content->rect.anchorMin = content->rect.anchorMax = {0, 0};
    content->rect.pivot = {0, 0};
}

void ScrollView::OnCloned(const CloneMap& map) { content = map.Map(content); }

void ScrollView::OnDisable() {
    dragging = claimed = false;
    velocity = {};
}

Vec2 ScrollView::ViewSize() const {
    Rect world = gameObject()->WorldRect();
    Vec2 scale = gameObject()->WorldScale();
    return {scale.x != 0 ? world.w / scale.x : 0, scale.y != 0 ? world.h / scale.y : 0};
}

Rect ScrollView::ViewRect() const { return gameObject()->WorldRect(); }

bool ScrollView::Shows(const Rect& r) const {
    Rect v = ViewRect();
    return r.x < v.x + v.w && r.x + r.w > v.x && r.y < v.y + v.h && r.y + r.h > v.y;
}

Vec2 ScrollView::Offset() const { return content ? Vec2{-content->rect.position.x, -content->rect.position.y} : Vec2{}; }

// Content 1000 high in a view 600 high can scroll by 400. Content smaller than the view gives 0,
// which pins it to the top-left corner and keeps the bounds passed to std::clamp in order.
Vec2 ScrollView::MaxOffset() const {
    if (!content) return {};
    Vec2 view = ViewSize();
    return {std::max(0.0f, content->rect.size.x - view.x), std::max(0.0f, content->rect.size.y - view.y)};
}

Vec2 ScrollView::Clamped(Vec2 offset) const {
    Vec2 max = MaxOffset();
    return {std::clamp(offset.x, 0.0f, max.x), std::clamp(offset.y, 0.0f, max.y)};
}

void ScrollView::SetOffset(Vec2 offset) {
    if (!content) return;
    Vec2 o = Clamped(offset);
    content->rect.position = {-o.x, -o.y};
}

// Climbs from the pressed object to the root, so a press on a tile, or on a control inside one,
// counts as a press on this view.
bool ScrollView::PressInside() const {
    for (GameObject* o = gameObject()->engine().input().PressTarget(); o; o = o->parent())
        if (o == gameObject()) return true;
    return false;
}

void ScrollView::Update() {
    if (!content) return;
    auto& eng = gameObject()->engine();
    Input& in = eng.input();
    float dt = static_cast<float>(eng.clock().deltaTime);
    if (in.GetMouseButtonDown(0) && PressInside()) {
        dragging = true;
        claimed = false;
        pressPointer = lastPointer = in.PointerPosition();
        pressOffset = Offset();
        velocity = {};
    }
    if (dragging) {
        Drag(in, dt);
        return;
    }
    Fling(dt);
}

void ScrollView::Drag(Input& in, float dt) {
    Vec2 pointer = in.PointerPosition();
    Vec2 scale = gameObject()->WorldScale();
    auto local = [&](Vec2 canvas) {
        return Axes({scale.x != 0 ? canvas.x / scale.x : 0, scale.y != 0 ? canvas.y / scale.y : 0});
    };
    // Only travel along the enabled axes counts, so a sideways swipe over a vertical list leaves
    // the press with the control under it.
    if (!claimed && Length(Axes(pointer - pressPointer)) >= dragThreshold) {
        claimed = true;
        in.CancelPress();
    }
    if (claimed) {
        Vec2 before = Offset();
        // Measured from the press and not from the last frame, so the travel spent reaching the
        // threshold is made up at once. A pointer moving by -50 at scale 1 raises the offset by
        // 50.
        SetOffset(pressOffset - local(pointer - pressPointer));
        if (dt > 0) {
            // Uses the offset after clamping, so pulling against an edge adds no speed.
            Vec2 frameVelocity = (Offset() - before) * (1.0f / dt);
            // Blends a sixth or so of the new speed in per frame: at dt 0.016 k is 0.16. The cap
            // stops frames longer than 0.1 s from overshooting.
            float k = std::min(1.0f, dt * 10);
            velocity = velocity + (frameVelocity - velocity) * k;
        }
    }
    lastPointer = pointer;
    if (!in.GetMouseButton(0)) {
        dragging = false;
        if (!claimed) velocity = {};
        claimed = false;
    }
}

void ScrollView::Fling(float dt) {
    if (velocity.x == 0 && velocity.y == 0) return;
    // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a speed of
    // 1000 is 135 after one second.
    velocity = velocity * std::pow(decelerationRate, dt);
    Vec2 want = Offset() + velocity * dt;
    SetOffset(want);
    Vec2 got = Offset();
    // An edge stops the fling along that axis.
    if (got.x != want.x) velocity.x = 0;
    if (got.y != want.y) velocity.y = 0;
    if (Length(velocity) < kRestSpeed) velocity = {};
}

}  // namespace engine
