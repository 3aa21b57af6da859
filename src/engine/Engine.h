#pragma once
// The engine context: objects, scenes, the frame loop, routines and the device services.
// Frame order: input -> component updates -> frame hooks (network progress) -> routines ->
// deferred destroys and scene loads (unloading notification, old objects go, new ones wake,
// loaded notification). Rendering is the platform's, after Frame().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Assets.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/RoutineScheduler.h"
#include "engine/Subscription.h"
#include "engine/WakeSignal.h"
#include "engine/WorkerPool.h"

namespace engine {

class SettingsStore;
class SecureStore;
class AudioSource;
class Button;

struct Clock {
    double time = 0;        // frame time summed
    double deltaTime = 0;   // of the current frame
    std::uint64_t frame = 0;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    Engine(Platform platform, std::string dataDir);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Per-engine services (the app's settings, its HTTP client): one instance of each type,
    // owned by the engine and ended with it, after its objects. Provide replaces an earlier
    // one; Get gives the provided one, or a default one made on first use.
    template <class T, class... Args>
    T& Provide(Args&&... args) {
        auto service = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *service;
        auto& slot = services[std::type_index(typeid(T))];
        auto old = std::exchange(slot, std::shared_ptr<void>(std::move(service)));
        old.reset();
        return ref;
    }
    template <class T>
    T* Find() const {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        if constexpr (std::is_default_constructible_v<T>) {
            return Provide<T>();
        } else {
            throw std::logic_error("engine service not provided");
        }
    }

    // Objects. A new root belongs to the scene being built or the active scene.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of a template (components included) as the last child of parent.
    GameObject* Instantiate(const GameObject& original, GameObject* parent);
    // Deferred to the end of the frame; the object stops updating at once.
    void Destroy(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Find(std::string_view name) const;           // hidden objects included
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    std::vector<GameObject*> AllObjects() const;              // depth first, roots in order
    std::vector<GameObject*> Roots() const;
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (auto& r : roots) r->GetComponentsInChildren<T>(out, true);
        return out;
    }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes.count(name) > 0; }
    // Inside a frame the load happens at its end; outside, at once.
    void LoadScene(const std::string& name);
    const std::string& ActiveScene() const { return activeScene; }
    // Raised with the name of the scene that goes, before any of its objects is destroyed:
    // what outlives scenes drops its references into that scene here.
    Event<const std::string&> sceneUnloading;
    Event<const std::string&> sceneLoaded;

    // The frame loop.
    void Frame(double deltaTime);
    const Clock& clock() const { return clk; }
    // Runs once per frame after component updates, until the subscription ends.
    Subscription AddFrameHook(std::function<void()> hook);
    // A hook whose work is under way while busy() holds (network transfers): the loop then
    // keeps stepping frames instead of sleeping.
    Subscription AddFrameHook(std::function<void()> hook, std::function<bool()> busy);
    // How long (seconds) the loop may sleep after this frame before it must run the next one,
    // when no input, message or finished work wakes it first: 0 while anything goes on from
    // frame to frame (a routine ran or waits for the next frame, the pointer is held, a hook
    // is busy), else until the earliest timed wait ends, at most maxIdleSleep (and
    // conditionPoll while a routine waits on a condition). Whether anything visible changed
    // is the front end's to add.
    double IdleTime() const;
    static constexpr double maxIdleSleep = 1.0;
    static constexpr double conditionPoll = 0.25;
    // Thread-safe: cuts the loop's idle sleep short (the front end installs how).
    std::function<void()> WakeUp() const;
    WakeSignal& wakeSignal() { return *wake; }
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // The app went to the background or came back (raised by the platform).
    Event<bool> applicationPaused;
    // Every button tap that reaches its operation (the app's click sound listens).
    Event<Button&> buttonClicked;

    RoutineScheduler& routines() { return scheduler; }
    Input& input() { return in; }
    Random& random() { return rng; }
    Assets& assets() { return assetStore; }
    // Off-thread work whose results come back in the frame hook phase, before routines.
    WorkerPool& workers() { return workerPool; }
    SettingsStore& settings() { return *settingsStore; }
    SecureStore& secure() { return *secureStore; }
    IScreen& screen() { return *plat.screen; }
    IAudioOutput& audio() { return *plat.audio; }
    IClipboard& clipboard() { return *plat.clipboard; }
    ILinkOpener& links() { return *plat.links; }
    ITextMeasure& textMeasure() { return *plat.text; }
    // Null where the platform offers no web view.
    IWebViews* webViews() { return plat.webViews.get(); }
    const std::string& dataDir() const { return dataDirectory; }

    // Audio sources register themselves so that mute and pause can reach all of them.
    std::vector<AudioSource*>& audioSources() { return sources; }

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c);
    void Unregister(Component* c);
    void Wake(GameObject* object);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void FinishDestroy(const std::shared_ptr<GameObject>& object);
    void DestroyNow(GameObject* object);
    void RunSceneLoad(const std::string& name);
    void UpdateComponents();
    void FlushDeferred();

    Platform plat;
    std::string dataDirectory;
    std::unique_ptr<SettingsStore> settingsStore;
    std::unique_ptr<SecureStore> secureStore;
    Assets assetStore;
    Random rng;
    Input in;
    RoutineScheduler scheduler;
    Clock clk;

    std::vector<std::shared_ptr<GameObject>> roots;
    std::vector<Component*> components;  // creation order; removals are deferred
    std::vector<GameObject*> pendingDestroy;
    std::vector<GameObject*> rootScratch;
    std::vector<AudioSource*> sources;
    std::map<std::string, SceneBuilder> scenes;
    std::string activeScene;
    std::string buildingScene;
    std::string pendingScene;
    int building = 0;
    bool inFrame = false;
    bool loadingScene = false;
    bool quitRequested = false;
    bool changed = false;  // this frame started components or registered new ones
    struct FrameHooks {
        std::vector<std::pair<std::size_t, std::function<void()>>> list;
        std::vector<std::pair<std::size_t, std::function<bool()>>> busyChecks;
        std::size_t nextId = 1;
    };
    std::shared_ptr<FrameHooks> frameHooks = std::make_shared<FrameHooks>();
    std::shared_ptr<WakeSignal> wake = std::make_shared<WakeSignal>();
    std::map<std::type_index, std::shared_ptr<void>> services;
    Subscription workerDelivery;
    // Last: its threads are joined before anything their work could reach is gone.
    WorkerPool workerPool;
};

// Claims the single-instance slot of a component class. A second copy (arriving with a
// reloaded scene) destroys its object and gets false; the first survives scene loads.
template <class T>
bool ClaimSingleInstance(T*& slot, T* self, bool surviveLoads = true) {
    if (slot && slot != self) {
        self->gameObject()->engine().Destroy(self->gameObject());
        return false;
    }
    slot = self;
    if (surviveLoads) self->gameObject()->engine().DontDestroyOnLoad(self->gameObject());
    return true;
}
template <class T>
void ReleaseSingleInstance(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace engine
