/*
 * Owns two audio sources, one for the scene sound and one for clicks, and drives them from engine
 * events. Awake claims the single instance and creates the sources, and OnEnable subscribes only
 * if that claim succeeded. The scene sound plays when the scene is not excluded and its stored
 * switch is not 1. Switch changes are written to the settings store before the scene source is
 * touched.
 */
#include "app/shell/SceneAudioStarter.h"

#include <algorithm>

#include "engine/SettingsStore.h"
#include "engine/Ui.h"

SceneAudioStarter* SceneAudioStarter::Instance = nullptr;

void SceneAudioStarter::Awake() {
    // A copy that loses the claim leaves live false and its sources null, which the later
    // callbacks check.
    if (!engine::ClaimSingleInstance(Instance, this)) return;
    live = true;
    sceneAudioSource = gameObject()->AddComponent<engine::AudioSource>();
    sceneAudioSource->clip = sceneStartClip;
    buttonAudioSource = gameObject()->AddComponent<engine::AudioSource>();
    buttonAudioSource->clip = buttonClickClip;
}

void SceneAudioStarter::OnEnable() {
    // Without this, a losing copy would also answer events and could sound each click twice.
    if (!live) return;
    auto& eng = gameObject()->engine();
    sceneSubscription = eng.sceneLoaded.AddListener([this](const std::string& name) { OnSceneLoaded(name); });
    clickSubscription = eng.buttonClicked.AddListener([this](engine::Button& button) {
        if (button.clickSound) PlayButtonClickSound();
    });
}

void SceneAudioStarter::OnDisable() {
    sceneSubscription.Reset();
    clickSubscription.Reset();
}

void SceneAudioStarter::Start() {
    // The first scene's load notification may already have started it this frame.
    if (live && !sceneAudioSource->isPlaying()) PlayAudioIfAllowed(gameObject()->engine().ActiveScene());
}

void SceneAudioStarter::OnDestroy() { engine::ReleaseSingleInstance(Instance, this); }

bool SceneAudioStarter::Excluded(const std::string& name) const {
    return std::find(excludeScenes.begin(), excludeScenes.end(), name) != excludeScenes.end();
}

void SceneAudioStarter::PlayAudioIfAllowed(const std::string& sceneName) {
    if (Excluded(sceneName) || IsSceneAudioDisabled(gameObject()->engine().settings())) return;
    if (sceneAudioSource) sceneAudioSource->Play();
}

void SceneAudioStarter::OnSceneLoaded(const std::string& name) {
    if (!sceneAudioSource) return;
    // Exclusion is checked before the switch, so entering an excluded scene stops a sound carried
    // over from the last one.
    if (Excluded(name)) {
        if (sceneAudioSource->isPlaying()) sceneAudioSource->Stop();
        return;
    }
    // A sound already playing is left alone, since Play would start it again.
    if (!sceneAudioSource->isPlaying() && !IsSceneAudioDisabled(gameObject()->engine().settings()))
        sceneAudioSource->Play();
}

void SceneAudioStarter::Store(const char* key, int value) {
    auto& store = gameObject()->engine().settings();
    store.SetInt(key, value);
    // Flushed at once, so the choice doesn't wait for a later write.
    store.Flush();
}

void SceneAudioStarter::DisableSceneStartAudio() {
    Store(AUDIO_DISABLED_KEY, 1);
    if (sceneAudioSource && sceneAudioSource->isPlaying()) sceneAudioSource->Stop();
}

void SceneAudioStarter::ReEnableSceneStartAudio() {
    Store(AUDIO_DISABLED_KEY, 0);
    // In an excluded scene the switch is still saved, but the sound waits for the next allowed
    // scene.
    if (!sceneAudioSource || Excluded(gameObject()->engine().ActiveScene())) return;
    if (!sceneAudioSource->isPlaying()) sceneAudioSource->Play();
}

bool SceneAudioStarter::IsSceneAudioDisabled(const engine::SettingsStore& store) {
    // A missing key reads as 0, so sound is on until it is switched off.
    return store.GetInt(AUDIO_DISABLED_KEY, 0) == 1;
}

void SceneAudioStarter::PlayButtonClickSound() {
    if (!buttonClickClip || !buttonAudioSource) return;
    if (IsButtonAudioDisabled(gameObject()->engine().settings())) return;
    // One-shots overlap, so quick clicks each sound.
    buttonAudioSource->PlayOneShot(buttonClickClip);
}

// Stops no click already sounding; the switch is read at the next click.
void SceneAudioStarter::DisableButtonClickAudio() { Store(BUTTON_AUDIO_DISABLED_KEY, 1); }
void SceneAudioStarter::ReEnableButtonClickAudio() { Store(BUTTON_AUDIO_DISABLED_KEY, 0); }

bool SceneAudioStarter::IsButtonAudioDisabled(const engine::SettingsStore& store) {
    return store.GetInt(BUTTON_AUDIO_DISABLED_KEY, 0) == 1;
}
