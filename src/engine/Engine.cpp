/*
 * Owns the object trees, drives component lifecycles and runs the frame. Objects are built without
 * callbacks and woken once their references are in place; Instantiate and RunSceneLoad both work
 * that way. Destroying is in two parts: callbacks for hiding run at once, while freeing waits in a
 * queue until no frame, load or copy is using the objects. The flags inFrame, loadingScene and
 * building decide whether destroys and scene loads wait, and FlushDeferred works off what has
 * gathered.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/SecureStore.h"
#include "engine/SettingsStore.h"
#include "engine/WebView.h"

namespace engine {

OrientationSet OrientationOf(OrientationRule rule) {
    switch (rule) {
        case OrientationRule::PortraitOnly: return {true, false, false, false, Orientation::Portrait};
        case OrientationRule::LandscapeOnly: return {false, false, true, true, Orientation::LandscapeLeft};
        case OrientationRule::FreeRotation: return {true, true, true, true, Orientation::AutoRotation};
    }
    return {};
}

Engine::Engine(Platform platform, std::string dir)
    : plat(std::move(platform)), dataDirectory(std::move(dir)) {
    settingsStore = std::make_unique<SettingsStore>(dataDirectory);
    secureStore = std::make_unique<SecureStore>(dataDirectory);
    // As a frame hook, delivery of worker results comes after the Update calls and before routines
    // step.
    workerDelivery = AddFrameHook([this] { workerPool.Deliver(); });
    workerPool.SetWakeUp(WakeUp());
}

Engine::~Engine() {
    // Tear down objects while the services they may call still exist.
    for (auto& r : roots) {
        r->MarkDestroying();
        DestroyNow(r.get());
    }
    roots.clear();
    scheduler.StopAll();
    // Services end after the objects that use them, while the engine still exists.
    services.clear();
}

// The parent or the root list owns the object; the returned pointer is only borrowed.
GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->parentObj = parent;
        raw->scene = parent->scene;
        raw->hierarchyActive = parent->hierarchyActive;
        parent->kids.push_back(std::move(object));
    } else {
        raw->scene = building > 0 ? buildingScene : activeScene;
        raw->hierarchyActive = true;
        roots.push_back(std::move(object));
    }
    return raw;
}

// The order of registration is the order of Update.
void Engine::Register(Component* c) {
    components.push_back(c);
    changed = true;  // it starts in a coming frame
}

void Engine::Unregister(Component* c) {
    auto it = std::find(components.begin(), components.end(), c);
    if (it != components.end()) components.erase(it);
}

void Engine::ActivateComponent(Component* c) {
    if (c->destroyed || c->owner->destroying) return;
    if (!c->awakened) {
        // Set before the call, so an Awake that leads back here doesn't run twice. Awake also runs
        // for a disabled component; only OnEnable waits for the flag.
        c->awakened = true;
        c->Awake();
        // Awake may hide, disable or destroy.
        if (c->destroyed || c->owner->destroying || !c->owner->hierarchyActive) return;
    }
    if (c->isEnabled && !c->enabledCalled) {
        // Pairs each OnEnable with one OnDisable, however often activation is asked for.
        c->enabledCalled = true;
        c->OnEnable();
    }
}

void Engine::DeactivateComponent(Component* c) {
    // Routines stop even when OnEnable never ran, since Awake may have started some.
    c->StopAllRoutines();
    if (c->enabledCalled) {
        c->enabledCalled = false;
        c->OnDisable();
    }
}

void Engine::Wake(GameObject* object) {
    if (!object->hierarchyActive || object->destroying) return;
    // Walk by index and read the size again each time: a callback may add components or children
    // and move the vector's storage. An object's own components wake before its children.
    for (std::size_t i = 0; i < object->comps.size(); ++i) ActivateComponent(object->comps[i].get());
    for (std::size_t i = 0; i < object->kids.size(); ++i) Wake(object->kids[i].get());
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    // Copy the tree without lifecycle, then map references, then wake it.
    std::function<GameObject*(const GameObject&, GameObject*)> copy = [&](const GameObject& from, GameObject* to) {
        GameObject* o = CreateObject(from.name, to);
        o->tag = from.tag;
        o->rect = from.rect;
        o->clipChildren = from.clipChildren;
        o->selfActive = from.selfActive;
        // CreateObject assumes a new object is shown, so a copy hidden by its own flag or by its
        // parent is corrected here.
        o->hierarchyActive = from.selfActive && (to ? to->hierarchyActive : true);
        map.objects.emplace_back(const_cast<GameObject*>(&from), o);
        for (auto& c : from.comps) {
            auto clone = c->Clone();
            clone->owner = o;
            map.components.emplace_back(c.get(), clone.get());
            Register(clone.get());
            o->comps.push_back(std::move(clone));
        }
        for (auto& k : from.kids) copy(*k, o);
        return o;
    };
    // While this is above 0, Destroy queues objects without freeing them.
    ++building;
    // Saved because a scene builder may itself call Instantiate and still needs its scene name
    // afterwards.
    std::string savedScene = buildingScene;
    buildingScene = parent ? parent->scene : activeScene;
    GameObject* root = copy(original, parent);
    --building;
    buildingScene = savedScene;
    // Only now is the map complete, so a reference to an object copied later in the tree can be
    // found too.
    for (auto& [from, to] : map.components) to->OnCloned(map);
    // Inside a scene builder the count is still 1 here, and the load wakes the copy with the rest
    // of the scene.
    if (building == 0) Wake(root);
    return root;
}

// Null and an object already being destroyed are ignored.
void Engine::Destroy(GameObject* object) {
    if (!object || object->destroying) return;
    // Hidden at once for the features (routines stop, OnDisable runs); freed at frame end.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->comps) DeactivateComponent(c.get());
        for (auto& k : o->kids) stack.push_back(k.get());
    }
    object->MarkDestroying();
    pendingDestroy.push_back(object);
    // Never free an object while a scene load or a copy is still waking it.
    if (!inFrame && !loadingScene && building == 0) FlushDeferred();
}

void Engine::DestroyNow(GameObject* object) {
    // Children get OnDestroy before their parent.
    for (auto& k : object->kids) DestroyNow(k.get());
    for (auto& c : object->comps) {
        // After Destroy this finds OnDisable already run and doesn't repeat it; on a scene load or
        // shutdown it is the first call.
        DeactivateComponent(c.get());
        if (!c->destroyed) {
            c->destroyed = true;
            // A component that was never shown had no Awake, so it gets no OnDestroy.
            if (c->awakened) c->OnDestroy();
            c->kept.clear();
        }
        Unregister(c.get());
    }
}

void Engine::FinishDestroy(const std::shared_ptr<GameObject>& object) {
    DestroyNow(object.get());
    auto& list = object->parentObj ? object->parentObj->kids : roots;
    // The caller's shared pointer keeps the object alive through the erase.
    std::erase_if(list, [&](const std::shared_ptr<GameObject>& k) { return k == object; });
}

// Scene loads test the flag on roots only, so it goes on the topmost ancestor and the whole tree
// stays.
void Engine::DontDestroyOnLoad(GameObject* object) {
    while (object->parentObj) object = object->parentObj;
    object->survivesLoads = true;
    object->SetSceneRecursive("DontDestroyOnLoad");
}

// Hidden objects are found too; among equal names the first in tree order wins, parents before
// children.
GameObject* Engine::Find(std::string_view name) const {
    for (auto* o : AllObjects())
        if (o->name == name && !o->destroying) return o;
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto* o : AllObjects())
        if (o->tag == tag && !o->destroying) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto* o : AllObjects())
        if (o->tag == tag && !o->destroying) out.push_back(o);
    return out;
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        out.push_back(o);
        for (auto& k : o->kids) walk(k.get());
    };
    for (auto& r : roots) walk(r.get());
    return out;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> out;
    for (auto& r : roots) out.push_back(r.get());
    return out;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
    if (!scenes.count(name)) {
        Log::Error("Scene not found: " + name);
        return;
    }
    if (inFrame || loadingScene) {
        // One name is kept, so of several requests in a frame the last one wins.
        pendingScene = name;
        return;
    }
    RunSceneLoad(name);
    FlushDeferred();
}

void Engine::RunSceneLoad(const std::string& name) {
    // A load asked for while this one wakes its objects runs right after it.
    loadingScene = true;
    if (!activeScene.empty()) sceneUnloading.Invoke(activeScene);
    // Gathered first because FinishDestroy erases from the root list, which would upset a walk
    // over it.
    std::vector<std::shared_ptr<GameObject>> leaving;
    for (auto& r : roots)
        if (!r->survivesLoads) leaving.push_back(r);
    for (auto& r : leaving) {
        r->MarkDestroying();
        FinishDestroy(r);
    }
    activeScene = name;
    buildingScene = name;
    // Survivors stay in front: with 2 of them and 3 new roots, waking covers indexes 2 to 4.
    std::size_t firstNew = roots.size();
    ++building;
    scenes[name](*this);
    --building;
    buildingScene.clear();
    // Wake in creation order once every field is wired.
    std::vector<GameObject*> fresh;
    // A copy of the list, since waking may add roots. The pointers hold because Destroy frees
    // nothing while loadingScene is set.
    for (std::size_t i = firstNew; i < roots.size(); ++i) fresh.push_back(roots[i].get());
    for (auto* o : fresh) Wake(o);
    sceneLoaded.Invoke(name);
    loadingScene = false;
}

Subscription Engine::AddFrameHook(std::function<void()> hook) { return AddFrameHook(std::move(hook), nullptr); }

Subscription Engine::AddFrameHook(std::function<void()> hook, std::function<bool()> busy) {
    std::size_t id = frameHooks->nextId++;
    frameHooks->list.emplace_back(id, std::move(hook));
    if (busy) frameHooks->busyChecks.emplace_back(id, std::move(busy));
    // The weak pointer lets a subscription outlive the engine: ending it then does nothing.
    return Subscription([weak = std::weak_ptr<FrameHooks>(frameHooks), id] {
        auto hooks = weak.lock();
        if (!hooks) return;
        std::erase_if(hooks->list, [id](const auto& h) { return h.first == id; });
        std::erase_if(hooks->busyChecks, [id](const auto& h) { return h.first == id; });
    });
}
std::function<void()> Engine::WakeUp() const {
    // Captures the signal and not the engine itself.
    return [signal = wake] { signal->Notify(); };
}

// How long the main loop may sleep before the next frame; 0 means run it at once.
double Engine::IdleTime() const {
    if (changed || scheduler.ResumedLastStep() > 0 || in.GetMouseButton(0)) return 0;
    if (workerPool.Outstanding() > 0) return 0;
    for (const auto& check : frameHooks->busyChecks)
        if (check.second()) return 0;
    for (const WebView* view : FindComponents<WebView>())
        if (view->HasPage()) return 0;
    RoutineScheduler::Needs needs = scheduler.NextNeeds();
    if (needs.nextFrame) return 0;
    double sleep = needs.polling ? conditionPoll : maxIdleSleep;
    // A routine due at 12.5 with the clock at 12.3 cuts the sleep to 0.2 if it was longer; an
    // overdue one gives 0, not a negative time.
    if (needs.timed) sleep = std::min(sleep, std::max(0.0, needs.earliestTime - clk.time));
    return sleep;
}

void Engine::UpdateComponents() {
    // Components added during the walk join the next frame; removals are deferred.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i];
        if (!c->IsActiveAndEnabled()) continue;
        if (!c->started) {
            // Makes IdleTime return 0, so whatever Start set up gets a frame soon.
            changed = true;
            c->started = true;
            c->Start();
            // Start may have disabled or hidden the component.
            if (!c->IsActiveAndEnabled()) continue;
        }
        c->Update();
    }
}

void Engine::FlushDeferred() {
    // A scene load can destroy (a second single instance) and a destroy can load; run both
    // until nothing is left.
    while (!pendingDestroy.empty() || !pendingScene.empty()) {
        // Taken out whole, so objects destroyed by the callbacks below form the next batch.
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (auto* o : batch) {
            // A destroyed ancestor already took this one.
            bool ancestorPending = false;
            for (auto* p = o->parentObj; p; p = p->parentObj)
                if (std::find(batch.begin(), batch.end(), p) != batch.end()) ancestorPending = true;
            // With a child and then its parent destroyed in one frame, the child is skipped here
            // and goes with the parent.
            if (ancestorPending) continue;
            FinishDestroy(o->shared_from_this());
        }
        if (!pendingScene.empty()) {
            // Taken out before the load, so a scene asked for during it stays pending for the next
            // pass.
            std::string name = std::move(pendingScene);
            pendingScene.clear();
            RunSceneLoad(name);
        }
    }
}

void Engine::Frame(double deltaTime) {
    inFrame = true;
    clk.deltaTime = deltaTime;
    clk.time += deltaTime;
    ++clk.frame;
    scheduler.SetClock(clk.time, clk.frame);
    // Cleared before any work, so changes made during this frame, or in the flush at its end,
    // still call for another.
    changed = false;

    rootScratch.clear();
    for (auto& r : roots) rootScratch.push_back(r.get());
    // Input comes first, so Update sees this frame's touches.
    in.BeginFrame(rootScratch);
    UpdateComponents();
    // By index, because a hook may add another and move the list's storage.
    for (std::size_t i = 0; i < frameHooks->list.size(); ++i) frameHooks->list[i].second();
    scheduler.Step();
    inFrame = false;
    // Objects are freed only here, when no walk over components, hooks or routines is under way.
    FlushDeferred();
}

}  // namespace engine
