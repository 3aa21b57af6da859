/*
 * Starts the source once; the switch acts only when the playing state differs.
 */
#include "app/shell/MainAudio.h"

void MainAudio::Start() {
    if (audioSource) audioSource->Play();
}

void MainAudio::DisableAudio() {
    if (audioSource && audioSource->isPlaying()) audioSource->Pause();
}

void MainAudio::EnableAudio() {
    if (audioSource && !audioSource->isPlaying()) audioSource->UnPause();
}
