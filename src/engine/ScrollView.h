#pragma once
// A scrolling view over a larger content object: the finger drags the content, a release
// while moving flings it on with deceleration, the view clips what it holds, and the window
// renderer leaves out content children that lie wholly outside it.
//
// The view's object is the viewport; `content` is one of its children, laid out from the
// viewport's top-left corner (its anchor and pivot are set so when the view wakes). Offset
// (0, 0) shows the content's top-left corner; the offset stays within [0, MaxOffset()].
// A press that turns into a drag takes the press away from the control under the finger,
// so dragging across a tile does not tap it.
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

class ScrollView : public ComponentOf<ScrollView>, public IPointerHandler {
public:
    GameObject* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    // Share of the fling speed kept after one second.
    float decelerationRate = 0.135f;
    // Finger travel (canvas units) before a press becomes a drag.
    float dragThreshold = 8;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

    Vec2 Offset() const;
    void SetOffset(Vec2 offset);
    Vec2 MaxOffset() const;
    Vec2 Velocity() const { return velocity; }
    bool Dragging() const { return dragging && claimed; }
    // Dragged or still flinging.
    bool Moving() const { return dragging || velocity.x != 0 || velocity.y != 0; }
    void StopMovement() { velocity = {}; }
    // The viewport's area on the canvas: what the view shows.
    Rect ViewRect() const;
    // Whether something with this canvas area would show in the view.
    bool Shows(const Rect& canvasRect) const;
    // The viewport's own size in its parent's units.
    Vec2 ViewSize() const;

private:
    void AnchorContent();
    bool PressInside() const;
    void Drag(Input& in, float dt);
    void Fling(float dt);
    Vec2 Axes(Vec2 v) const { return {horizontal ? v.x : 0, vertical ? v.y : 0}; }
    Vec2 Clamped(Vec2 offset) const;

    bool dragging = false;
    bool claimed = false;
    Vec2 pressPointer{};
    Vec2 lastPointer{};
    Vec2 pressOffset{};
    Vec2 velocity{};
};

}  // namespace engine
