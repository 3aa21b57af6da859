/*
 * Tracks the playing state of a source from two clock times and passes each action on to the
 * platform's audio. Play sets the start time, Pause notes when it stopped counting, and UnPause
 * moves the start forward by the gap. The engine's list of sources holds raw pointers, so Awake
 * adds the source and OnDestroy must take it out.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

void AudioSource::Awake() {
    auto& list = gameObject()->engine().audioSources();
    list.push_back(this);
    registered = true;
}

void AudioSource::OnEnable() {
    // Runs each time the object is shown, not only the first.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (startedAt >= 0) Stop();
}

void AudioSource::OnDestroy() {
    if (!registered) return;
    auto& list = gameObject()->engine().audioSources();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registered = false;
}

void AudioSource::Play() {
    if (!clip || !gameObject()) return;
    auto& eng = gameObject()->engine();
    startedAt = eng.clock().time;
    // Playing a paused source starts it afresh.
    pausedAt = -1;
    eng.audio().Play(*this, *clip, loop);
}

void AudioSource::Stop() {
    if (!gameObject()) return;
    startedAt = -1;
    pausedAt = -1;
    gameObject()->engine().audio().Stop(*this);
}

void AudioSource::Pause() {
    if (startedAt < 0 || pausedAt >= 0) return;
    pausedAt = gameObject()->engine().clock().time;
    gameObject()->engine().audio().Pause(*this);
}

void AudioSource::UnPause() {
    if (pausedAt < 0) return;
    // Started at 10, paused at 12 and resumed at 20 gives a start of 18, so 2 seconds count as
    // played.
    startedAt += gameObject()->engine().clock().time - pausedAt;
    pausedAt = -1;
    gameObject()->engine().audio().Resume(*this);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !gameObject()) return;
    // The start time is left alone, so isPlaying doesn't count one-shots.
    gameObject()->engine().audio().PlayOneShot(*this, *oneShot, volumeScale);
}

bool AudioSource::isPlaying() const {
    if (startedAt < 0 || pausedAt >= 0 || !clip) return false;
    if (loop) return true;
    return gameObject()->engine().clock().time - startedAt < clip->length;
}

void AudioSource::SetMute(bool on) {
    if (muted == on) return;
    muted = on;
    if (gameObject()) gameObject()->engine().audio().Changed(*this);
}

void AudioSource::SetVolume(float v) {
    vol = Clamp01(v);
    if (gameObject()) gameObject()->engine().audio().Changed(*this);
}

}  // namespace engine
