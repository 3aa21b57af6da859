#pragma once
// The one app manager that lives across scene loads: records the scene loaded last and logs
// the app going to the background and back.
#include <cstddef>
#include <string>

#include "engine/Engine.h"

class AppManager : public engine::ComponentOf<AppManager> {
public:
    static AppManager* instance;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnSceneLoaded(const std::string& sceneName);
    void OnApplicationPause(bool paused);

private:
    engine::Subscription sceneSubscription;
    engine::Subscription pauseSubscription;
};
