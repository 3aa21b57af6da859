/*
 * Plays the clips of audio sources on mixer channels. The channels vector runs parallel to the
 * mixer's own, the index being the channel number, and records who owns each one. Play and
 * PlayOneShot get the sound from Chunk, pick a channel and pass both to Start; the other calls
 * find their channels again by the source's address. If the device cannot be opened, open stays
 * false, the vector stays empty and these calls do nothing.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <cmath>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {
namespace {

constexpr int firstChannels = 16;
constexpr int maxChannels = 256;

}  // namespace

SdlAudio::SdlAudio(std::shared_ptr<SdlContext> context) : ctx(std::move(context)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warn(std::string("Audio unavailable, running silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Warn(std::string("Audio unavailable, running silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open = true;
    // The vector takes the count the mixer reports, which may differ from the one asked for.
    channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(firstChannels)));
}

SdlAudio::~SdlAudio() {
    if (!open) return;
    // Playback stops before the chunks it reads from are freed, and they are freed before the
    // mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The product is clamped, not each factor: volume 0.5 with scale 0.5 gives 32 of 128, and with
// scale 3 it gives the full 128.
int SdlAudio::Level(const engine::AudioSource& source, float scale) {
    if (source.mute()) return 0;
    return static_cast<int>(std::lround(MIX_MAX_VOLUME * engine::Clamp01(source.volume() * scale)));
}

Mix_Chunk* SdlAudio::Chunk(const engine::AudioSource& source, const engine::AudioClip& clip) {
    if (auto it = chunks.find(clip.name); it != chunks.end()) return it->second;
    engine::GameObject* object = source.gameObject();
    if (!object) return nullptr;
    std::string path = object->engine().assets().SoundPath(clip.name);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // The 1 makes the mixer close the file, whether or not loading succeeds.
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (!chunk) engine::Log::Error("Sound missing: \"" + clip.name + "\" (" + path + "): " + Mix_GetError());
    // A failed load is stored as null, so later plays of that name neither search the disk nor log
    // again.
    chunks[clip.name] = chunk;
    return chunk;
}

int SdlAudio::FreeChannel() {
    for (std::size_t i = 0; i < channels.size(); ++i) {
        int ch = static_cast<int>(i);
        // Mix_Playing is also non-zero for a paused channel, so a paused sound does not lose its
        // place.
        if (Mix_Playing(ch)) continue;
        // A finished clip gives its channel up; the source gets a new one on its next play.
        channels[i] = {};
        return ch;
    }
    if (static_cast<int>(channels.size()) >= maxChannels) return -1;
    int first = static_cast<int>(channels.size());
    // With all 16 channels busy the pool grows to 32 and channel 16, the first new one, is
    // returned. Doubling ends at 256, where the result is -1.
    channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(first * 2)));
    return first < static_cast<int>(channels.size()) ? first : -1;
}

void SdlAudio::Start(int channel, const engine::AudioSource& source, Mix_Chunk* chunk, bool loop, bool oneShot,
                     float scale) {
    channels[static_cast<std::size_t>(channel)] = {&source, oneShot, scale};
    // The volume is set before playback, since the channel still has the level of its previous
    // sound.
    Mix_Volume(channel, Level(source, scale));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        engine::Log::Warn(std::string("Sound not played: ") + Mix_GetError());
        channels[static_cast<std::size_t>(channel)] = {};
    }
}

void SdlAudio::Play(const engine::AudioSource& source, const engine::AudioClip& clip, bool loop) {
    if (!open) return;
    Mix_Chunk* chunk = Chunk(source, clip);
    if (!chunk) return;
    // Reusing the source's own channel keeps it to one clip at a time: a new play cuts off the old
    // one.
    int channel = ChannelOf(source);
    if (channel >= 0)
        Mix_HaltChannel(channel);
    else
        channel = FreeChannel();
    if (channel < 0) return;
    Start(channel, source, chunk, loop, false, 1);
}

void SdlAudio::PlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volumeScale) {
    if (!open) return;
    Mix_Chunk* chunk = Chunk(source, clip);
    if (!chunk) return;
    int channel = FreeChannel();
    // With no channel to be had, the one-shot is dropped.
    if (channel >= 0) Start(channel, source, chunk, false, true, volumeScale);
}

// Ends the source's own clip only; its one-shots play on.
void SdlAudio::Stop(const engine::AudioSource& source) {
    int channel = ChannelOf(source);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels[static_cast<std::size_t>(channel)] = {};
}

void SdlAudio::Pause(const engine::AudioSource& source) {
    for (int channel : ChannelsOf(source)) Mix_Pause(channel);
}

void SdlAudio::Resume(const engine::AudioSource& source) {
    for (int channel : ChannelsOf(source)) Mix_Resume(channel);
}

void SdlAudio::Changed(const engine::AudioSource& source) {
    // Each channel keeps the scale it was started with, so a one-shot at half volume stays at half
    // of the new level.
    for (int channel : ChannelsOf(source))
        Mix_Volume(channel, Level(source, channels[static_cast<std::size_t>(channel)].scale));
}

int SdlAudio::ChannelOf(const engine::AudioSource& source) const {
    // Mix_Playing is not asked here: a finished clip's channel still belongs to its source until
    // FreeChannel gives it away.
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (channels[i].owner == &source && !channels[i].oneShot) return static_cast<int>(i);
    return -1;
}

std::vector<int> SdlAudio::ChannelsOf(const engine::AudioSource& source) const {
    std::vector<int> out;
    if (!open) return out;
    // Records of finished sounds may still name this source, so only channels in use are returned.
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (channels[i].owner == &source && Mix_Playing(static_cast<int>(i))) out.push_back(static_cast<int>(i));
    return out;
}

}  // namespace platform
