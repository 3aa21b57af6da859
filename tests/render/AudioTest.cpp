/*
 * Plays a generated tone through engine audio sources and checks the outcome on SDL_mixer's own
 * channels, not just on the engine's state. The fixture reaches the SDL back end behind the
 * engine's audio interface and writes the tone into the assets before a test body asks for that
 * clip. Tests then drive a source and use the back end to find the mixer channels it occupies, so
 * volume, pause and play state can be read straight from SDL_mixer.
 */
#include <SDL_mixer.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "platform/sdl/SdlAudio.h"

namespace {

class AudioTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the code
        // below would go on to use the engine.
        if (IsSkipped()) return;
        mixer = dynamic_cast<platform::SdlAudio*>(&eng->audio());
        ASSERT_NE(mixer, nullptr);
        if (!mixer->Ready()) GTEST_SKIP() << "no audio device, not even the dummy one";
        WriteTone("tone", 2.0);
    }
    // A mono 16-bit sine tone, long enough to be still sounding while a test looks.
    void WriteTone(const std::string& name, double seconds) {
        const int rate = 22050;
        const auto samples = static_cast<std::uint32_t>(rate * seconds);
        std::ofstream out(assets() / "sounds" / (name + ".wav"), std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size excludes its first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
        // the data header make 36. Two seconds give 44100 samples, so 36 + 88200 = 88236.
        u32(36 + samples * 2);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(samples * 2);
        // Going through the signed type keeps the negative half of the wave, since converting a
        // negative double straight to unsigned is undefined.
        for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.05))));
    }
    engine::AudioSource* Source(const std::string& name) {
        auto* source = eng->CreateObject(name)->AddComponent<engine::AudioSource>();
        source->clip = eng->assets().Clip("tone");
        return source;
    }
    platform::SdlAudio* mixer = nullptr;
};

}  // namespace

TEST_F(AudioTest, SourcesOwnAChannelAndOneShotsOverlap) {
    auto* music = Source("Music");
    auto* effects = Source("Effects");
    music->loop = true;
    music->Play();
    int channel = mixer->ChannelOf(*music);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    music->Play();
    EXPECT_EQ(mixer->ChannelOf(*music), channel) << "playing again restarts on the same channel";

    effects->PlayOneShot(eng->assets().Clip("tone"));
    effects->PlayOneShot(eng->assets().Clip("tone"), 0.5f);
    auto shots = mixer->ChannelsOf(*effects);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NE(shots[0], shots[1]);
    EXPECT_NE(shots[0], channel);
    EXPECT_NE(shots[1], channel);
    // A volume of -1 queries the channel without changing it; half of 128 is 64.
    EXPECT_EQ(Mix_Volume(shots[1], -1), MIX_MAX_VOLUME / 2);

    // More one-shots than the first set of channels: the mixer grows.
    for (int i = 0; i < 20; ++i) effects->PlayOneShot(eng->assets().Clip("tone"));
    // The 2 earlier shots still sound, so 20 more make 22.
    EXPECT_EQ(mixer->ChannelsOf(*effects).size(), 22u);
    EXPECT_TRUE(Mix_Playing(channel)) << "one-shots never take a source's own channel";
}

TEST_F(AudioTest, MuteVolumePauseAndStopReachTheChannels) {
    auto* source = Source("Music");
    source->Play();
    source->PlayOneShot(eng->assets().Clip("tone"), 0.5f);
    int channel = mixer->ChannelOf(*source);
    ASSERT_GE(channel, 0);

    source->SetMute(true);
    for (int ch : mixer->ChannelsOf(*source)) EXPECT_EQ(Mix_Volume(ch, -1), 0);
    source->SetMute(false);
    source->SetVolume(0.5f);
    EXPECT_EQ(Mix_Volume(channel, -1), 64);

    // Mix_Playing also counts paused channels, hence Mix_Paused here.
    source->Pause();
    EXPECT_TRUE(Mix_Paused(channel));
    source->UnPause();
    EXPECT_FALSE(Mix_Paused(channel));
    source->Stop();
    EXPECT_FALSE(Mix_Playing(channel));
    EXPECT_EQ(mixer->ChannelOf(*source), -1);
}

TEST_F(AudioTest, MissingSoundIsReportedOnceAndSkipped) {
    // Capturing starts before the clip lookup, so a report from either the lookup or the two plays
    // is counted.
    engine::LogCapture log;
    auto* source = Source("Music");
    source->clip = eng->assets().Clip("no_such_sound");
    source->Play();
    source->Play();
    EXPECT_EQ(mixer->ChannelOf(*source), -1);
    EXPECT_EQ(log.Count("no_such_sound"), 1u) << log.All();
}
