#pragma once
// Sound through SDL_mixer. Each source plays its clip on a channel of its own; one-shots take
// any free channel, so they overlap each other and the source's clip. Mute and volume reach
// the source's clip and its one-shots still sounding. Without an audio device the client runs
// silent.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace platform {

class SdlContext;

class SdlAudio : public engine::IAudioOutput {
public:
    explicit SdlAudio(std::shared_ptr<SdlContext> context);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Play(const engine::AudioSource& source, const engine::AudioClip& clip, bool loop) override;
    void PlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volumeScale) override;
    void Stop(const engine::AudioSource& source) override;
    void Pause(const engine::AudioSource& source) override;
    void Resume(const engine::AudioSource& source) override;
    void Changed(const engine::AudioSource& source) override;

    bool Ready() const { return open; }
    // The channel of the source's own clip, -1 when it has none.
    int ChannelOf(const engine::AudioSource& source) const;
    // Channels sounding (or paused) for this source, its clip and its one-shots.
    std::vector<int> ChannelsOf(const engine::AudioSource& source) const;

private:
    struct Channel {
        const engine::AudioSource* owner = nullptr;
        bool oneShot = false;
        float scale = 1;
    };
    Mix_Chunk* Chunk(const engine::AudioSource& source, const engine::AudioClip& clip);
    int FreeChannel();
    void Start(int channel, const engine::AudioSource& source, Mix_Chunk* chunk, bool loop, bool oneShot, float scale);
    static int Level(const engine::AudioSource& source, float scale);

    std::shared_ptr<SdlContext> ctx;
    bool open = false;
    std::map<std::string, Mix_Chunk*> chunks;  // null: missing, reported once
    std::vector<Channel> channels;
};

}  // namespace platform
