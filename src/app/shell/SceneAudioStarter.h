#pragma once
// The scene sound and the button click, with their on/off switches kept in the settings
// store. One live instance for the whole run; each scene may carry a copy, which destroys
// itself. A sound still playing when the next (not excluded) scene loads goes on.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"

namespace engine {
class SettingsStore;
}

class SceneAudioStarter : public engine::ComponentOf<SceneAudioStarter> {
public:
    static SceneAudioStarter* Instance;
    static constexpr const char* AUDIO_DISABLED_KEY = "SceneAudioDisabled";
    static constexpr const char* BUTTON_AUDIO_DISABLED_KEY = "ButtonAudioDisabled";

    engine::AudioClip* sceneStartClip = nullptr;
    std::vector<std::string> excludeScenes;
    engine::AudioClip* buttonClickClip = nullptr;
    engine::AudioSource* sceneAudioSource = nullptr;
    engine::AudioSource* buttonAudioSource = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void PlayAudioIfAllowed(const std::string& sceneName);
    void DisableSceneStartAudio();
    void ReEnableSceneStartAudio();
    static bool IsSceneAudioDisabled(const engine::SettingsStore& store);
    void PlayButtonClickSound();
    void DisableButtonClickAudio();
    void ReEnableButtonClickAudio();
    static bool IsButtonAudioDisabled(const engine::SettingsStore& store);

private:
    void OnSceneLoaded(const std::string& name);
    bool Excluded(const std::string& name) const;
    void Store(const char* key, int value);
    bool live = false;  // this copy holds the instance slot
    engine::Subscription sceneSubscription;
    engine::Subscription clickSubscription;
};
