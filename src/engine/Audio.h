#pragma once
// An audio source on a screen object. Whether it is playing is kept here from the clip's
// length and the frame clock, so headless runs behave like the device.
#include "engine/Assets.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;

    bool mute() const { return muted; }
    void SetMute(bool on);
    float volume() const { return vol; }
    void SetVolume(float v);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    double startedAt = -1;   // clock time of Play, -1 when stopped
    double pausedAt = -1;
    bool muted = false;
    float vol = 1.0f;
    bool registered = false;
};

}  // namespace engine
