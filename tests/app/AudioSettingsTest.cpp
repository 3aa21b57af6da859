/*
 * Checks the sound switches by comparing three things: the stored settings, the state of the audio
 * components, and the history of plays kept by the headless audio device. Scenes are loaded by
 * name into a real engine, and the starter reached through SceneAudioStarter::Instance carries the
 * music from one scene to the next. Calls on that starter change both the setting and the sound,
 * so the tests look at both after a call. A scene has to be loaded before Instance or the button
 * can be used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/shell/MainAudio.h"
#include "app/shell/SceneAudioStarter.h"
#include "engine/SettingsStore.h"
#include "engine/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneKit.h"

namespace {

// Scenes that carry only their copy of the scene audio and one button; "Torvan" is excluded.
class AudioSettingsTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's settings, and
    // remove_all drops what an earlier run left under the same id.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("casino-audio-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        auto platform = platform::MakeHeadlessPlatform();
        // Taken before the platform moves into the engine, which owns the device from then on; the
        // pointer is good until TearDown resets eng.
        audio = static_cast<platform::HeadlessAudio*>(platform.audio.get());
        eng = std::make_unique<engine::Engine>(std::move(platform), dir.string());
        eng->assets().Clip("music_lobby")->length = 30;
        eng->assets().Clip("click")->length = 0.1f;
        for (const char* name : {"A", "B", "Torvan"}) {
            eng->RegisterScene(name, [](engine::Engine& e) {
                scenes::AddSceneAudio(e);
                auto* canvas = scenes::Root(e, "Canvas");
                scenes::AddButton(scenes::Node(canvas, "Button", {0.5f, 0.5f}, {0, 0}, {100, 100}), "btn");
            });
        }
    }
    void TearDown() override {
        // The engine goes before its directory, so the files are not removed while it still uses
        // them.
        eng.reset();
        std::filesystem::remove_all(dir);
    }
    void Load(const std::string& scene) {
        eng->LoadScene(scene);
        eng->Frame(1.0 / 60);
    }
    // Counts started plays, not sounds still playing, so an unchanged number after a scene change
    // means the music was not restarted. Music is recorded as a normal play, a button click as a
    // one-shot.
    int Plays(const std::string& clip, bool oneShot = false) const {
        const auto& h = audio->History();
        return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const auto& p) {
            return p.clip == clip && p.oneShot == oneShot;
        }));
    }
    bool ScenePlaying() const {
        return SceneAudioStarter::Instance && SceneAudioStarter::Instance->sceneAudioSource->isPlaying();
    }
    void Click() {
        auto* button = eng->Find("Button")->GetComponent<engine::Button>();
        button->OnPointerClick();
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    platform::HeadlessAudio* audio = nullptr;
};

}  // namespace

TEST_F(AudioSettingsTest, SceneSoundFollowsItsSwitchAndTheExcludedScenes) {
    // Off: no scene plays it; switching it on in a scene not excluded plays it at once.
    eng->settings().SetInt("SceneAudioDisabled", 1);
    Load("A");
    Load("B");
    EXPECT_EQ(Plays("music_lobby"), 0);
    SceneAudioStarter::Instance->ReEnableSceneStartAudio();
    EXPECT_TRUE(ScenePlaying());
    EXPECT_EQ(Plays("music_lobby"), 1);
    // The key holds the opposite of the switch, so on is stored as 0. The fallback of -1 tells a
    // written 0 from an absent key.
    EXPECT_EQ(eng->settings().GetInt("SceneAudioDisabled", -1), 0);

    // Between two scenes not excluded it goes on without a restart.
    Load("A");
    EXPECT_EQ(Plays("music_lobby"), 1);
    EXPECT_TRUE(ScenePlaying());

    // An excluded scene stops it; the next scene plays it again from the start.
    Load("Torvan");
    EXPECT_FALSE(ScenePlaying());
    Load("B");
    EXPECT_TRUE(ScenePlaying());
    EXPECT_EQ(Plays("music_lobby"), 2);

    // Switched off: stops at once and stays off in the next scene.
    SceneAudioStarter::Instance->DisableSceneStartAudio();
    EXPECT_FALSE(ScenePlaying());
    EXPECT_EQ(eng->settings().GetInt("SceneAudioDisabled", -1), 1);
    Load("A");
    EXPECT_EQ(Plays("music_lobby"), 2);
}

TEST_F(AudioSettingsTest, OneStarterLivesAcrossScenesAndKeepsPlaying) {
    Load("A");
    SceneAudioStarter* first = SceneAudioStarter::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ScenePlaying());
    Load("B");
    Load("A");
    EXPECT_EQ(SceneAudioStarter::Instance, first);
    // Three loads ran AddSceneAudio three times; a size of 1 shows that the later copies did not
    // stay.
    EXPECT_EQ(eng->FindComponents<SceneAudioStarter>().size(), 1u);
    EXPECT_TRUE(ScenePlaying());
    EXPECT_EQ(Plays("music_lobby"), 1);
}

TEST_F(AudioSettingsTest, ButtonClickFollowsItsSwitch) {
    Load("A");
    // Key absent: a click sounds, and quick clicks each sound.
    Click();
    Click();
    EXPECT_EQ(Plays("click", true), 2);
    SceneAudioStarter::Instance->DisableButtonClickAudio();
    Click();
    EXPECT_EQ(Plays("click", true), 2);
    EXPECT_EQ(eng->settings().GetInt("ButtonAudioDisabled", -1), 1);
    SceneAudioStarter::Instance->ReEnableButtonClickAudio();
    // A button that plays its own sound asks for no click.
    eng->Find("Button")->GetComponent<engine::Button>()->clickSound = false;
    Click();
    // The switch is on again by now, so it is the button's own flag that keeps the count at 2.
    EXPECT_EQ(Plays("click", true), 2);
    eng->Find("Button")->GetComponent<engine::Button>()->clickSound = true;
    Click();
    EXPECT_EQ(Plays("click", true), 3);
}

TEST_F(AudioSettingsTest, SwitchRestoresItsStateWithoutRaisingEvents) {
    struct Case {
        const char* key;
        int stored;  // -1: never written
        bool on;
    };
    // A key that was never written must behave like a stored 0, so both start switched off.
    const Case cases[] = {{"Never", -1, false}, {"Off", 0, false}, {"On", 1, true}};
    for (const Case& c : cases)
        if (c.stored >= 0) eng->settings().SetInt(c.key, c.stored);
    int events = 0;
    eng->RegisterScene("Switches", [&](engine::Engine& e) {
        auto* canvas = scenes::Root(e, "Canvas");
        for (const Case& c : cases) {
            auto* toggle = scenes::AddAudioSwitch(scenes::Node(canvas, c.key, {0, 0}, {0, 0}, {72, 72}), "on_pic",
                                                  "off_pic", c.key);
            // Attached while the scene is built, so that events from the first frame on are
            // counted. The listeners hold events by reference, so the scene may run only while
            // this test body does.
            toggle->Keep(toggle->onToggleOn.AddListener([&] { ++events; }));
            toggle->Keep(toggle->onToggleOff.AddListener([&] { ++events; }));
        }
    });
    Load("Switches");
    EXPECT_EQ(events, 0);
    for (const Case& c : cases) {
        auto* o = eng->Find(c.key);
        auto* toggle = o->GetComponent<engine::ToggleSwitch>();
        EXPECT_EQ(toggle->isOn(), c.on) << c.key;
        // Stored back once after the first read, so the key exists from now on.
        EXPECT_EQ(eng->settings().GetInt(c.key, -1), c.on ? 1 : 0) << c.key;
        EXPECT_EQ(o->GetComponent<engine::Image>()->sprite, c.on ? "on_pic" : "off_pic") << c.key;
        toggle->Toggle();
        EXPECT_EQ(eng->settings().GetInt(c.key, -1), c.on ? 0 : 1) << c.key;
        EXPECT_EQ(o->GetComponent<engine::Image>()->sprite, c.on ? "off_pic" : "on_pic") << c.key;
    }
    // One event for each Toggle: Never and Off go on, On goes off, which makes 1 + 1 + 1 = 3.
    EXPECT_EQ(events, 3);
}

TEST_F(AudioSettingsTest, MainAudioPausesAndResumesWhereItWas) {
    auto* o = eng->CreateObject("Music");
    auto* main = o->AddComponent<MainAudio>();
    main->audioSource = o->AddComponent<engine::AudioSource>();
    main->audioSource->clip = eng->assets().Clip("music_lobby");
    eng->Frame(1.0 / 60);
    EXPECT_TRUE(main->audioSource->isPlaying());
    main->DisableAudio();
    EXPECT_FALSE(main->audioSource->isPlaying());
    // 2400 frames of 1/60 s are 40 s, longer than the 30 s clip, so the clip would have run out if
    // its time went on during the pause.
    for (int i = 0; i < 60 * 40; ++i) eng->Frame(1.0 / 60);
    // Paused time does not count against the clip.
    main->EnableAudio();
    EXPECT_TRUE(main->audioSource->isPlaying());
    // Still the one start from before the pause, so the sound was resumed and not played anew.
    EXPECT_EQ(Plays("music_lobby"), 1);

    // This one is given no audio source; the two calls have nothing to switch and just have to
    // return.
    auto* silent = eng->CreateObject("Silent")->AddComponent<MainAudio>();
    eng->Frame(1.0 / 60);
    silent->DisableAudio();
    silent->EnableAudio();
}
