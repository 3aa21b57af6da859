#include "app/shell/MainAudio.h"

#include "app/shell/SceneAudioStarter.h"

void MainAudio::Start() {
    if (!audioSource || SceneAudioStarter::IsSceneAudioDisabled(gameObject()->engine().settings())) return;
    audioSource->Play();
    started = true;
}

void MainAudio::DisableAudio() {
    if (audioSource && audioSource->isPlaying()) audioSource->Pause();
}

void MainAudio::EnableAudio() {
    if (!audioSource || audioSource->isPlaying()) return;
    if (started) {
        audioSource->UnPause();
        return;
    }
    // Entered with the music off: switching it on starts it.
    audioSource->Play();
    started = true;
}
