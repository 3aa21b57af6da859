#pragma once
// A scene's own background audio: played when the scene starts unless the app's music switch
// ("SceneAudioDisabled", the lobby's and the slot's music switch alike) is off, paused and
// resumed by the screen's switch.
#include "engine/Audio.h"
#include "engine/Engine.h"

class MainAudio : public engine::ComponentOf<MainAudio> {
public:
    engine::AudioSource* audioSource = nullptr;

    void Start() override;
    void DisableAudio();
    void EnableAudio();

private:
    bool started = false;  // played once: resuming continues where it paused
};
