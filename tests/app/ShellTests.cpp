#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/AppManager.h"
#include "app/shell/GlobalValueManager.h"
#include "app/shell/MainPage.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Ui.h"
#include "automation/RefResolver.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/Scenes.h"

namespace {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("casino-shell-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        // The lobby's calls go to a closed loopback port.
        GlobalValueManager::apiUrl = "http://127.0.0.1:9/";
        eng = std::make_unique<engine::Engine>(platform::MakeHeadlessPlatform(), dir.string());
        scenes::RegisterAll(*eng);
        eng->LoadScene("MainMenu");
    }
    void TearDown() override {
        eng.reset();
        std::filesystem::remove_all(dir);
    }
    void Tap(const std::string& ref) {
        auto* o = automation::Resolve(*eng, ref);
        ASSERT_NE(o, nullptr) << ref;
        eng->input().QueueTargetTap(o);
        eng->Frame(1.0 / 60);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace

TEST_F(ShellTest, SlotEntryAndBackKeepOneAppManagerAndRecordLastScene) {
    EXPECT_EQ(eng->settings().GetString("LastScene", ""), "MainMenu");
    AppManager* first = AppManager::instance;
    ASSERT_NE(first, nullptr);

    // The lobby button waits behind the login overlay; its operation is what it binds.
    auto pages = eng->FindComponents<MainPage>();
    ASSERT_EQ(pages.size(), 1u);
    pages[0]->LoadtorvanChoose();
    eng->Frame(1.0 / 60);
    EXPECT_EQ(eng->ActiveScene(), "TorvanChooseRoom");
    EXPECT_EQ(eng->settings().GetString("LastScene", ""), "TorvanChooseRoom");

    Tap("TorvanRoom.Back");
    eng->Frame(1.0 / 60);
    EXPECT_EQ(eng->ActiveScene(), "MainMenu");
    EXPECT_EQ(eng->FindComponents<AppManager>().size(), 1u);
    EXPECT_EQ(AppManager::instance, first);
    EXPECT_EQ(eng->settings().GetString("LastScene", ""), "MainMenu");
}

TEST_F(ShellTest, PauseAndResumeAreLogged) {
    engine::LogCapture log;
    eng->applicationPaused.Invoke(true);
    eng->applicationPaused.Invoke(false);
    EXPECT_TRUE(log.Contains("App paused - WebView open or app minimized"));
    EXPECT_TRUE(log.Contains("App resumed"));
}

TEST_F(ShellTest, LanguageDefaultsToBurmese) { EXPECT_EQ(eng->settings().GetString("Language", "1"), "1"); }

TEST_F(ShellTest, LandscapeRuleAppliedByTheLobby) {
    eng->Frame(1.0 / 60);
    EXPECT_EQ(eng->screen().Rule(), engine::OrientationRule::LandscapeOnly);
    auto set = engine::OrientationOf(engine::OrientationRule::PortraitOnly);
    EXPECT_TRUE(set.portrait);
    EXPECT_FALSE(set.landscapeLeft || set.landscapeRight || set.portraitUpsideDown);
}
