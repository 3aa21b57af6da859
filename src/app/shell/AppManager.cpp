#include "app/shell/AppManager.h"

#include "engine/Log.h"
#include "engine/SettingsStore.h"

AppManager* AppManager::instance = nullptr;

void AppManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, this)) return;
    // Return to the last scene only for a session that asked for it. Nothing sets
    // "IsLoggedIn", so every start goes through the lobby, which loads the token.
    auto& eng = gameObject()->engine();
    auto& store = eng.settings();
    std::string last = store.GetString("LastScene", "");
    if (store.GetInt("IsLoggedIn", 0) == 1 && !last.empty() && last != eng.ActiveScene()) eng.LoadScene(last);
}

void AppManager::OnEnable() {
    if (instance != this) return;
    auto& eng = gameObject()->engine();
    sceneSubscription = eng.sceneLoaded.AddListener([this](const std::string& name) { OnSceneLoaded(name); });
    pauseSubscription = eng.applicationPaused.AddListener([this](bool paused) { OnApplicationPause(paused); });
}

void AppManager::OnDisable() {
    sceneSubscription.Reset();
    pauseSubscription.Reset();
}

void AppManager::OnDestroy() { engine::ReleaseSingleInstance(instance, this); }

void AppManager::OnSceneLoaded(const std::string& sceneName) {
    auto& store = gameObject()->engine().settings();
    store.SetString("LastScene", sceneName);
    store.Flush();
}

void AppManager::OnApplicationPause(bool paused) {
    engine::Log::Info(paused ? "App paused - WebView open or app minimized" : "App resumed");
}
