#pragma once
// A scene's own background audio: played when the scene starts, paused and resumed by the
// screen's switch. The paused state is not remembered.
#include "engine/Audio.h"
#include "engine/Engine.h"

class MainAudio : public engine::ComponentOf<MainAudio> {
public:
    engine::AudioSource* audioSource = nullptr;

    void Start() override;
    void DisableAudio();
    void EnableAudio();
};
