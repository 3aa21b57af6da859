/*
 * Puts the scene's sound starter on its own root object, with clips looked up by asset name, and
 * builds picture switches for screens that need them.
 */
#include "scenes/SceneAudio.h"

#include "app/shell/SceneAudioStarter.h"
#include "scenes/SceneKit.h"

namespace scenes {

void AddSceneAudio(engine::Engine& e) {
    auto* starter = Root(e, "SceneAudioStarter")->AddComponent<SceneAudioStarter>();
    starter->sceneStartClip = e.assets().Clip("music_lobby");
    starter->buttonClickClip = e.assets().Clip("click");
    // The slot plays its own music.
    starter->excludeScenes = {"Torvan"};
}

engine::ToggleSwitch* AddAudioSwitch(GameObject* o, const std::string& onSprite, const std::string& offSprite,
                                     const std::string& settingsKey) {
    // Drawn with the off picture first; raycast is passed because AddImage leaves it false by
    // default.
    AddImage(o, offSprite, {1, 1, 1, 1}, true);
    auto* toggle = o->AddComponent<engine::ToggleSwitch>();
    toggle->onSprite = onSprite;
    toggle->offSprite = offSprite;
    toggle->settingsKey = settingsKey;
    return toggle;
}

}  // namespace scenes
