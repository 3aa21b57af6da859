/*
 * Keeps the object tree and works out where its rectangles land on the canvas. An object's
 * effective visibility is cached: it is its own flag combined with its parent's, and
 * PropagateActive pushes changes down the tree and starts or stops components through the engine.
 * Child lists and the engine's root list hold the owning pointers, so moving an object means
 * moving its pointer between lists. Canvas positions are not cached; each query walks up to the
 * root and composes offsets and scales on the way back.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

Rect RectTransform::Resolve(const Rect& parent) const {
    float minX = parent.x + parent.w * anchorMin.x;
    float maxX = parent.x + parent.w * anchorMax.x;
    float minY = parent.y + parent.h * anchorMin.y;
    float maxY = parent.y + parent.h * anchorMax.y;
    // Size is added to the anchored span, so a negative size makes a margin. With a parent 200
    // wide, anchors 0 and 1, size.x -20, pivot 0.5 and position 0, w is 180, px is 100 and the
    // left edge is 10.
    float w = (maxX - minX) + size.x;
    float h = (maxY - minY) + size.y;
    // The pivot sits at the anchor area's pivot point plus the offset.
    float px = minX + (maxX - minX) * pivot.x + position.x;
    float py = minY + (maxY - minY) * pivot.y + position.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

GameObject::GameObject(Engine& engine, std::string objectName) : name(std::move(objectName)), eng(&engine) {}

GameObject::~GameObject() = default;

GameObject* GameObject::AddChild(std::string childName) { return eng->CreateObject(std::move(childName), this); }

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->owner = this;
    Component* raw = c.get();
    comps.push_back(std::move(c));
    eng->Register(raw);
    // A component added to a hidden or dying object, or during any scene build, is registered but
    // not activated here.
    if (hierarchyActive && !destroying && eng->building == 0) eng->ActivateComponent(raw);
}

void GameObject::SetActive(bool on) {
    if (selfActive == on) return;
    selfActive = on;
    bool parentActive = parentObj ? parentObj->hierarchyActive : true;
    PropagateActive(parentActive);
}

void GameObject::PropagateActive(bool parentActive) {
    bool now = parentActive && selfActive;
    // An unchanged result ends the walk, since the children's cached flags depend on nothing else
    // from above.
    if (now == hierarchyActive) return;
    hierarchyActive = now;
    // Only the flags change for objects of the scene being built; objects of another scene still
    // start and stop their components at once.
    if (eng->building > 0 && scene == eng->buildingScene) {
        // Scene wiring in progress: lifecycle runs when the build ends.
        for (auto& k : kids) k->PropagateActive(now);
        return;
    }
    // Activation goes from parent to children and deactivation from children to parent. The index
    // loops reread the size, so they stay valid if a call adds to the list.
    if (now) {
        for (std::size_t i = 0; i < comps.size(); ++i) eng->ActivateComponent(comps[i].get());
        for (std::size_t i = 0; i < kids.size(); ++i) kids[i]->PropagateActive(true);
    } else {
        for (std::size_t i = 0; i < kids.size(); ++i) kids[i]->PropagateActive(false);
        for (std::size_t i = 0; i < comps.size(); ++i) eng->DeactivateComponent(comps[i].get());
    }
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parentObj) return;
    // Erasing from the old list may drop the last owning pointer, so this one keeps the object
    // alive until the new list has it. An object that becomes a root keeps its scene name.
    std::shared_ptr<GameObject> self = shared_from_this();
    auto& from = parentObj ? parentObj->kids : eng->roots;
    std::erase_if(from, [this](const std::shared_ptr<GameObject>& k) { return k.get() == this; });
    parentObj = newParent;
    if (newParent) {
        newParent->kids.push_back(self);
        SetSceneRecursive(newParent->scene);
    } else {
        eng->roots.push_back(self);
    }
    PropagateActive(newParent ? newParent->hierarchyActive : true);
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = parentObj ? parentObj->kids : eng->roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& k) { return k.get() == this; });
    if (it == list.end()) return;
    auto self = *it;
    list.erase(it);
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C. Anything
    // past the end means last.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), self);
}

std::size_t GameObject::SiblingIndex() const {
    const auto& list = parentObj ? parentObj->kids : eng->roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

GameObject* GameObject::FindDescendant(std::string_view descendantName) const {
    for (auto& k : kids) {
        if (k->name == descendantName) return k.get();
        if (auto* found = k->FindDescendant(descendantName)) return found;
    }
    return nullptr;
}

void GameObject::MarkDestroying() {
    destroying = true;
    for (auto& k : kids) k->MarkDestroying();
}

void GameObject::SetSceneRecursive(const std::string& sceneName) {
    scene = sceneName;
    for (auto& k : kids) k->SetSceneRecursive(sceneName);
}

namespace {

// Maps an object's own unscaled frame (0,0)-(w,h) to the canvas: canvas = offset + scale * p.
struct Frame {
    float ox = 0, oy = 0, sx = 1, sy = 1, w = 0, h = 0;
};

Frame WorldFrame(const GameObject& o, Vec2 screen) {
    Frame parent;
    if (o.parent()) {
        parent = WorldFrame(*o.parent(), screen);
    } else {
        parent.w = screen.x;
        parent.h = screen.y;
    }
    // The parent's unscaled size is used here; its scale enters only below, so anchors and offsets
    // are scaled once.
    Rect r = o.rect.Resolve({0, 0, parent.w, parent.h});
    // Scale about the pivot; a parent's scale carries over to everything under it.
    float px = r.w * o.rect.pivot.x, py = r.h * o.rect.pivot.y;
    Frame f;
    // The shift keeps the pivot still while the size changes. With r.x 10, width 100, pivot 0.5
    // and scale 2 under an unscaled parent at 0, ox is 10 + 50 * (1 - 2) = -40; the area spans -40
    // to 160 and its pivot stays at 60.
    f.ox = parent.ox + parent.sx * (r.x + px * (1 - o.rect.scale.x));
    f.oy = parent.oy + parent.sy * (r.y + py * (1 - o.rect.scale.y));
    f.sx = parent.sx * o.rect.scale.x;
    f.sy = parent.sy * o.rect.scale.y;
    f.w = r.w;
    f.h = r.h;
    return f;
}

}  // namespace

Rect GameObject::WorldRect() const {
    Frame f = WorldFrame(*this, eng->screen().Size());
    return {f.ox, f.oy, f.w * f.sx, f.h * f.sy};
}

Vec2 GameObject::WorldScale() const {
    Frame f = WorldFrame(*this, eng->screen().Size());
    return {f.sx, f.sy};
}

GameObject* CloneMap::Map(GameObject* original) const {
    if (!original) return nullptr;
    for (auto& [from, to] : objects)
        if (from == original) return to;
    // A reference to something outside the copied template has no pair and keeps pointing at the
    // original.
    return original;
}

}  // namespace engine
