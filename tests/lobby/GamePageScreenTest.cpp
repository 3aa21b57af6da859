// What the player sees of an outside game's page on the headless app: the loading screen
// until the page has loaded, the message with Retry and Close when it cannot be shown, the
// back key on these screens and on a failed launch's message, and links the page hands out.
#include "GameLaunchFixture.h"
#include "app/lobby/GamePageScreen.h"
#include "automation/ObjectDump.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

class GamePage : public GameLaunch {
protected:
    void SetUp() override {
        GameLaunch::SetUp();
        Config().gamePageTimeoutSeconds = 2;  // the bound a page has to load
    }
    platform::HeadlessPage* LivePage() const {
        return WebViews().Pages().empty() ? nullptr : WebViews().Pages().back().get();
    }
    void Raise(engine::WebViewEvent::Kind kind, const std::string& text) { LivePage()->queued.push_back({kind, text}); }
    void LaunchAndWaitForTheLoadingScreen() {
        SetUpTile();
        Launch();
        ASSERT_TRUE(RunUntilLaunchAnswered()) << log.All();
        ASSERT_TRUE(Shown("GamePageScreen.LoadingPanel"));
    }
    // The close steps of a game: landscape again, sounds back, the balance fetched.
    void ExpectLeftTheGame(std::size_t profilesBefore) {
        EXPECT_TRUE(RunUntil([&] { return backend.RequestsTo(kProfile).size() > profilesBefore; })) << log.All();
        EXPECT_EQ(Rule(), "landscape");
        EXPECT_FALSE(Shown("GamePageScreen.LoadingPanel"));
        EXPECT_FALSE(Shown("GamePageScreen.FailurePanel"));
        EXPECT_TRUE(Manager().webView->Closed());
    }
};

using Kind = engine::WebViewEvent::Kind;

// Each way a page can fail to show gives the message (logged) over the lobby; Retry tries
// the same address again and the page shows once it loads; Close leaves the game.
TEST_F(GamePage, APageThatCannotShowSaysSoWithRetryAndClose) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        const char* logged;
        const char* shown;
    };
    const Case cases[] = {
        {"connection refused", [this] { Raise(Kind::LoadFailed, "Could not connect: Connection refused"); },
         "❌ Game page failed to load: Could not connect: Connection refused", "The game could not be loaded"},
        {"HTTP error", [this] { Raise(Kind::LoadFailed, "HTTP status 502"); },
         "❌ Game page failed to load: HTTP status 502", "The game could not be loaded"},
        {"no answer", [this] { RunFor(2.5); }, "❌ Game page failed to load: no answer within 2 s",
         "The game could not be loaded"},
        {"web process crashed", [this] { Raise(Kind::ProcessDied, "the web process crashed"); },
         "❌ Game page ended: the web process crashed", "The game stopped"},
        {"no helper program", [this] { Raise(Kind::ProcessDied, "cannot start casino-webview: No such file"); },
         "❌ Game page ended: cannot start casino-webview", "The game stopped"},
    };
    eng->settings().SetString("Language", "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        WebViews().loadsHang = true;
        LaunchAndWaitForTheLoadingScreen();
        c.fault();
        ASSERT_TRUE(RunUntil([&] { return Shown("GamePageScreen.FailurePanel"); })) << log.All();
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        EXPECT_NE(TextOf("GamePageScreen.FailureText").find(c.shown), std::string::npos) << TextOf("GamePageScreen.FailureText");
        EXPECT_FALSE(Shown("GamePageScreen.LoadingPanel"));
        EXPECT_FALSE(LivePage()->shown) << "no blank page over the lobby";
        EXPECT_EQ(Rule(), "free") << "still in the game until the player leaves";

        // Retry: the same address again, and this time it loads.
        std::size_t viewsBefore = WebViews().Pages().size();
        WebViews().loadsHang = false;
        LivePage()->hangs = false;
        ASSERT_TRUE(Tap("GamePageScreen.Retry"));
        ASSERT_TRUE(RunUntil([&] { return LivePage()->shown; })) << log.All();
        EXPECT_EQ(LivePage()->url, kGameUrl);
        EXPECT_LE(WebViews().Pages().size(), viewsBefore + 1);
        EXPECT_FALSE(Shown("GamePageScreen.FailurePanel"));

        std::size_t profilesBefore = backend.RequestsTo(kProfile).size();
        eng->input().QueueBack();  // the page is shown: the key closes it
        ExpectLeftTheGame(profilesBefore);
    }
}

TEST_F(GamePage, TheLoadingScreenShowsProgressAndItsCloseLeavesTheGame) {
    WebViews().loadsHang = true;
    eng->settings().SetString("Language", "0");
    LaunchAndWaitForTheLoadingScreen();
    Raise(Kind::LoadProgress, "");
    LivePage()->queued.back().progress = 0.4;
    Frames(2);
    EXPECT_EQ(TextOf("GamePageScreen.LoadingText"), "Loading the game... 40%");
    EXPECT_FLOAT_EQ(Get("GamePageScreen.LoadingBar")->GetComponent<engine::Image>()->fillAmount, 0.4f);
    std::size_t profilesBefore = backend.RequestsTo(kProfile).size();
    ASSERT_TRUE(Tap("GamePageScreen.Close"));
    ExpectLeftTheGame(profilesBefore);
    EXPECT_TRUE(LivePage()->closed);
    // Nothing of the cancelled load comes back later.
    RunFor(2.5);
    EXPECT_FALSE(Shown("GamePageScreen.FailurePanel"));
}

TEST_F(GamePage, TheBackKeyLeavesTheLoadingScreenAndTheFailureMessage) {
    WebViews().loadsHang = true;
    for (bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "failure message" : "loading screen");
        log.Clear();
        LaunchAndWaitForTheLoadingScreen();
        if (failed) {
            Raise(Kind::LoadFailed, "Could not connect: Connection refused");
            ASSERT_TRUE(RunUntil([&] { return Shown("GamePageScreen.FailurePanel"); }));
        }
        std::size_t profilesBefore = backend.RequestsTo(kProfile).size();
        eng->input().QueueBack();
        ExpectLeftTheGame(profilesBefore);
    }
}

TEST_F(GamePage, TheBackKeyClosesAFailedLaunchsMessageBeforeThePanelUnderIt) {
    backend.Set(kLaunch, {500, R"({"errorCode":"INTERNAL_ERROR"})"});
    engine::GameObject* jili = Ref("JiliGamePanel");
    ASSERT_NE(jili, nullptr);
    jili->SetActive(true);
    SetUpTile();
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Shown("APIManager.BadErrorMessagePanel"); })) << log.All();
    eng->input().QueueBack();
    Frames(2);
    EXPECT_FALSE(Shown("APIManager.BadErrorMessagePanel"));
    EXPECT_TRUE(jili->activeInHierarchy()) << "the panel the game was tapped in stays";
    eng->input().QueueBack();
    Frames(2);
    EXPECT_FALSE(jili->activeInHierarchy());
}

// Links the page asks for that are no web pages go to the system when the lobby's link rules
// allow their scheme; the game stays open either way.
TEST_F(GamePage, LinksThatAreNoWebPagesGoToTheSystemAndTheGameStays) {
    SetUpTile();
    Launch();
    ASSERT_TRUE(RunUntilLaunchAnswered());
    ASSERT_TRUE(RunUntil([&] { return LivePage()->shown; }));
    auto& links = static_cast<platform::HeadlessLinks&>(eng->links());
    const std::pair<const char*, bool> cases[] = {
        {"tg://resolve?domain=casino_support", true},
        {"viber://chat?number=%2B95912345", true},
        {"tel:+95912345678", false},
        {"mailto:help@example.com", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
    };
    for (auto [url, opened] : cases) {
        SCOPED_TRACE(url);
        std::size_t before = links.Opened().size();
        Raise(Kind::OpenExternal, url);
        Frames(2);
        EXPECT_EQ(links.Opened().size(), before + (opened ? 1 : 0));
        if (opened) {
            EXPECT_EQ(links.Opened().back(), url);
        }
        EXPECT_TRUE(LivePage()->shown);
        EXPECT_FALSE(LivePage()->closed);
    }
    EXPECT_TRUE(log.Contains("Link not opened: unsupported scheme \"tel\""));
}

// A game address's password is a credential like its launch token: neither reaches the log
// or the object dump.
TEST_F(GamePage, AnAddressPasswordIsMaskedInTheLogAndTheDump) {
    backend.Set(kLaunch, {200, Envelope(R"("http://player:s3cr3t-pw@127.0.0.1:9/play/x?launchToken=lt-SECRET-2")")});
    SetUpTile();
    Launch();
    ASSERT_TRUE(RunUntilLaunchAnswered()) << log.All();
    ASSERT_TRUE(RunUntil([&] { return LivePage()->shown; })) << log.All();
    EXPECT_EQ(LivePage()->url, "http://player:s3cr3t-pw@127.0.0.1:9/play/x?launchToken=lt-SECRET-2");
    std::string dump = automation::DumpObject(*Get("APIManager.webView"));
    EXPECT_NE(dump.find("player:***@127.0.0.1:9"), std::string::npos) << dump;
    for (const char* secret : {"s3cr3t-pw", "lt-SECRET-2"}) {
        EXPECT_FALSE(log.Contains(secret)) << secret << "\n" << log.All();
        EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
    }
    EXPECT_TRUE(log.Contains("player:***@127.0.0.1:9"));
}

}  // namespace
