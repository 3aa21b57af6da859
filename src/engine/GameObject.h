#pragma once
// A screen object: name, tag, shown flag, ordered children, a rectangle and components.
// Objects are owned by their parent (roots by the engine); destruction is deferred to the
// end of the frame, and anything that fires later holds a weak handle (Ref).
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Engine;

// Rectangle of an object inside its parent's rectangle, anchored as in common UI toolkits:
// anchorMin/anchorMax pick a point or an area of the parent (0..1, y down); position offsets
// the pivot from the anchor point; size adds to the anchored area.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec3 scale{1, 1, 1};
    float rotation = 0;  // degrees, clockwise

    // Area inside the parent's area, before scale.
    Rect Resolve(const Rect& parent) const;
    void SetUniformScale(float s) { scale = {s, s, s}; }
    // Stretch over the whole parent.
    void Fill() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        size = {0, 0};
        position = {0, 0};
    }
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    RectTransform rect;
    // Automation ids this object answers to ("Class.field", "Class.Operation(arg)").
    std::vector<std::string> automationIds;
    // Marks a clip region: children are drawn only inside this rectangle.
    bool clipChildren = false;

    Engine& engine() const { return *eng; }
    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    bool IsDestroyed() const { return destroying; }
    void SetActive(bool on);

    GameObject* parent() const { return parentObj; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return kids; }
    GameObject* Child(std::size_t i) const { return i < kids.size() ? kids[i].get() : nullptr; }
    // A new shown child at the end of the child list.
    GameObject* AddChild(std::string childName);
    void SetParent(GameObject* newParent);
    void SetSiblingIndex(std::size_t index);
    std::size_t SiblingIndex() const;
    // First descendant (depth first, hidden included) with this name.
    GameObject* FindDescendant(std::string_view descendantName) const;
    const std::string& SceneName() const { return scene; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : comps)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !hierarchyActive) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& k : kids)
            if (auto* t = k->GetComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = true) const {
        if (!includeHidden && !hierarchyActive) return;
        for (auto& c : comps)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& k : kids) k->GetComponentsInChildren<T>(out, includeHidden);
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return comps; }

    // World area of the object on the design canvas: its own and every ancestor's scale
    // applied, each about its pivot.
    Rect WorldRect() const;
    // The product of its own and every ancestor's scale.
    Vec2 WorldScale() const;

private:
    friend class Engine;
    void Attach(std::shared_ptr<Component> c);
    void PropagateActive(bool parentActive);
    void MarkDestroying();
    void SetSceneRecursive(const std::string& sceneName);

    Engine* eng;
    GameObject* parentObj = nullptr;
    std::vector<std::shared_ptr<GameObject>> kids;
    std::vector<std::shared_ptr<Component>> comps;
    std::string scene;
    bool selfActive = true;
    bool hierarchyActive = false;
    bool destroying = false;
    bool survivesLoads = false;
};

// Weak handle to an object, for anything that fires later.
class Ref {
public:
    Ref() = default;
    explicit Ref(GameObject* o) : obj(o ? o->weak_from_this() : std::weak_ptr<GameObject>()) {}
    GameObject* get() const {
        auto p = obj.lock();
        return p && !p->IsDestroyed() ? p.get() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<GameObject> obj;
};

// Maps template objects and components to their copies while a template is copied.
class CloneMap {
public:
    GameObject* Map(GameObject* original) const;
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        for (auto& [from, to] : components)
            if (from == original) return dynamic_cast<T*>(to);
        return original;
    }
    std::vector<std::pair<GameObject*, GameObject*>> objects;
    std::vector<std::pair<Component*, Component*>> components;
};

}  // namespace engine
