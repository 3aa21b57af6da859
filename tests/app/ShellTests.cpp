#include "app/shell/AppManager.h"
#include "app/shell/MainPage.h"
#include "app/ui/BotButtonSelector.h"
#include "engine/SettingsStore.h"
#include "engine/Ui.h"
#include "support/AppTest.h"

namespace {

class ShellTest : public support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The lobby's calls go to a closed loopback port.
        StartApp("http://127.0.0.1:9/");
    }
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
    Frames(1);
    EXPECT_EQ(eng->ActiveScene(), "TorvanChooseRoom");
    EXPECT_EQ(eng->settings().GetString("LastScene", ""), "TorvanChooseRoom");

    ASSERT_TRUE(Tap("TorvanRoom.Back"));
    Frames(2);
    EXPECT_EQ(eng->ActiveScene(), "MainMenu");
    EXPECT_EQ(eng->FindComponents<AppManager>().size(), 1u);
    EXPECT_EQ(AppManager::instance, first);
    EXPECT_EQ(eng->settings().GetString("LastScene", ""), "MainMenu");
}

TEST_F(ShellTest, PauseAndResumeAreLogged) {
    eng->applicationPaused.Invoke(true);
    eng->applicationPaused.Invoke(false);
    EXPECT_TRUE(log.Contains("App paused - WebView open or app minimized"));
    EXPECT_TRUE(log.Contains("App resumed"));
}

// With no language ever chosen, what the flag selects is Burmese: the bottom bar's chosen
// button shows its Burmese picture, and nothing writes the flag.
TEST_F(ShellTest, LanguageDefaultsToBurmese) {
    ASSERT_EQ(eng->settings().GetString("Language", "<absent>"), "<absent>");
    auto* o = eng->CreateObject("BottomButton");
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>();
    auto* bot = o->AddComponent<BotButtonSelector>();
    bot->whiteSprite = "white", bot->blackSprite = "black";
    bot->BurmeseWhiteSprite = "burmese_white", bot->BurmeseBlackSprite = "burmese_black";
    Frames(1);
    o->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(bot->image->sprite, "burmese_white");
    EXPECT_EQ(eng->settings().GetString("Language", "<absent>"), "<absent>");
}

TEST_F(ShellTest, LandscapeRuleAppliedByTheLobby) {
    Frames(1);
    EXPECT_EQ(eng->screen().Rule(), engine::OrientationRule::LandscapeOnly);
    auto set = engine::OrientationOf(engine::OrientationRule::PortraitOnly);
    EXPECT_TRUE(set.portrait);
    EXPECT_FALSE(set.landscapeLeft || set.landscapeRight || set.portraitUpsideDown);
}
