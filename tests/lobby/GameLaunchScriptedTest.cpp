// The launch of an outside game against a scripted loopback backend: the request on the wire,
// the web view's address and frame, muting, rotation, the close, and the failure replies.
#include "GameLaunchFixture.h"
#include "app/shell/SceneAudioStarter.h"

TEST_F(GameLaunch, SendsTheLaunchAndOpensTheAddressFullScreen) {
    SetUpTile();
    Launch();
    EXPECT_TRUE(Shown("APIManager.LoadingAnimationPanel")) << "connecting while the answer is awaited";
    ASSERT_TRUE(RunUntilLaunchAnswered()) << log.All();

    auto launches = backend.RequestsTo(kLaunch);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].method, "POST");
    EXPECT_EQ(launches[0].body, R"({"gameCode":"jili-001","gameType":"SLOT","productCode":1001,"platform":"MOBILE"})");
    EXPECT_EQ(launches[0].Header("Authorization"), "Bearer " + kToken);
    EXPECT_EQ(launches[0].Header("Accept"), "application/json");
    EXPECT_EQ(launches[0].Header("Content-Type"), "application/json");
    // The launch signs a session: it goes as one action with a key of its own.
    EXPECT_EQ(launches[0].Header("Idempotency-Key").size(), 36u) << launches[0].Header("Idempotency-Key");

    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->url, kGameUrl);
    // The loading screen covers the lobby until the page has loaded; then the page shows.
    EXPECT_TRUE(Shown("GamePageScreen.LoadingPanel"));
    EXPECT_FALSE(Page()->shown);
    ASSERT_TRUE(RunUntil([&] { return Page()->shown; })) << log.All();
    EXPECT_FALSE(Shown("GamePageScreen.LoadingPanel"));
    EXPECT_EQ(Page()->frame.w, 1280);
    EXPECT_EQ(Page()->frame.h, 720);
    EXPECT_FALSE(Shown("APIManager.LoadingAnimationPanel"));
    EXPECT_EQ(Rule(), "free");
    EXPECT_EQ(eng->screen().TargetFrameRate(), 60);
    EXPECT_TRUE(log.Contains("✅ LaunchGame request succeeded."));
    EXPECT_FALSE(log.Contains("lt-SECRET-1")) << "the launch credential is never logged";

    // The device turns: the view follows the new screen shape.
    WebViews().SetScreenPixels({720, 1280});
    RunFor(0.1);
    EXPECT_EQ(Page()->frame.w, 720);
    EXPECT_EQ(Page()->frame.h, 1280);
}

TEST_F(GameLaunch, MutesExactlyTheAudibleSourcesAndGivesThemBackOnClose) {
    SetUpTile();
    // Two sources that should be muted and three that should not: one at zero volume, one switched
    // off, one on a hidden object.
    auto* music = Source("Music", 0.8f);
    auto* ownMute = Source("OwnMute", 0.5f);
    ownMute->SetMute(true);  // counted, and unmuted on close
    auto* silent = Source("Silent", 0.0f);
    auto* disabled = Source("Disabled", 1.0f, true, false);
    auto* hidden = Source("Hidden", 1.0f, false);
    Frames(1);
    // Counted once the five sources above are in place, so the later difference holds just what
    // the launch added. If it adds one, the log has to say 5.
    std::size_t before = eng->audioSources().size();

    Launch();
    ASSERT_TRUE(RunUntilLaunchAnswered()) << log.All();
    // Music and OwnMute, the lobby's scene sound and click sources, and whatever the launch added.
    EXPECT_TRUE(log.Contains("🔇 Muted " + std::to_string(4 + (eng->audioSources().size() - before)) + " audio sources."))
        << log.All();
    ASSERT_NE(SceneAudioStarter::Instance, nullptr);
    EXPECT_TRUE(SceneAudioStarter::Instance->sceneAudioSource->mute());
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(ownMute->mute());
    EXPECT_FALSE(silent->mute());
    EXPECT_FALSE(disabled->mute());
    EXPECT_FALSE(hidden->mute());
    // Muting is a single sweep at launch, so a source made afterwards is left alone.
    auto* lateComer = Source("LateComer", 1.0f);  // made while the game is open
    Frames(1);
    EXPECT_FALSE(lateComer->mute());

    eng->input().QueueBack();
    RunFor(0.1);
    EXPECT_TRUE(log.Contains("🔊 Audio sources unmuted."));
    EXPECT_FALSE(music->mute());
    EXPECT_FALSE(ownMute->mute());
    EXPECT_FALSE(SceneAudioStarter::Instance->sceneAudioSource->mute());
    // The list of muted sources is emptied on close, so nothing is left in it for the next launch
    // to unmute.
    EXPECT_TRUE(Manager().mutedAudioSources.empty());
}

TEST_F(GameLaunch, BackKeyClosesWithLandscapeAndTheRefreshedBalance) {
    SetUpTile();
    Launch();
    ASSERT_TRUE(RunUntilLaunchAnswered()) << log.All();
    ASSERT_EQ(TextOf("Login.Amount"), "100");
    // Set only after the launch, so the lobby keeps showing 100 until something fetches the
    // profile again.
    backend.Set(kProfile, {200, Envelope(ProfileData("87.5"))});  // the game changed the balance
    // Login has already fetched the profile, so the check below is on the growth, one request for
    // one close, and not on a total.
    std::size_t profilesBefore = backend.RequestsTo(kProfile).size();

    eng->input().QueueBack();
    ASSERT_TRUE(RunUntil([&] { return TextOf("Login.Amount") == "87.5"; })) << log.All();
    EXPECT_EQ(backend.RequestsTo(kProfile).size(), profilesBefore + 1);
    EXPECT_EQ(TextOf("Login.CurrentBalance"), "87.5");
    // The balance is also written to the settings, not just shown.
    EXPECT_EQ(Setting("UserBalance"), "87.5");
    EXPECT_EQ(Rule(), "landscape");
    EXPECT_TRUE(Page()->closed);
    EXPECT_FALSE(Page()->shown);
    ASSERT_NE(Manager().webView, nullptr) << "the closed view stays until the next launch";
    EXPECT_TRUE(Manager().webView->Closed());

    // A second back key is the lobby's again: nothing more is closed or fetched.
    eng->input().QueueBack();
    // Gives a stray refresh time to reach the backend; without the wait the count would hold
    // trivially.
    RunFor(0.3);
    EXPECT_EQ(backend.RequestsTo(kProfile).size(), profilesBefore + 1);
}

TEST_F(GameLaunch, FailedLaunchShowsTheErrorAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        CannedReply reply;
        // A piece the log has to contain. Entries that end in a colon leave the reason after it
        // open; the others fix the reason too.
        const char* logged;
    };
    // Seven of the eight answers have status 200, so the failure has to be found in the body; the
    // last fails by its status. The script and file addresses are valid JSON strings and are
    // stopped only by their scheme. The script entry needs the x delimiter because its text
    // contains a bracket followed by a quote, which would end a plain raw string.
    const Case cases[] = {
        {"answer not a string", {200, Envelope(R"({"url":"http://x/"})")}, "❌ Failed to process response: "},
        {"number for the address", {200, Envelope("5")}, "❌ Failed to process response: "},
        {"no data", {200, R"({"errorCode":"0","message":"ok"})"}, "❌ Failed to process response: the game address is empty"},
        {"empty address", {200, Envelope(R"("")")}, "❌ Failed to process response: the game address is empty"},
        {"script address", {200, Envelope(R"x("javascript:alert(1)")x")}, "❌ Failed to process response: the game address is not http or https"},
        {"file address", {200, Envelope(R"("file:///etc/passwd")")}, "❌ Failed to process response: the game address is not http or https"},
        {"broken body", {200, R"({"data":"http://x)"}, "❌ Failed to process response: "},
        {"refused", {500, R"({"errorCode":"INTERNAL_ERROR"})"}, "❌ Request failed: "},
    };
    SetUpTile();
    // An audible source, so that a launch which muted before checking the answer would show up in
    // every case.
    auto* music = Source("Music", 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wait below looks for any cross in the log, and the line from the case before would
        // satisfy it at once.
        log.Clear();
        backend.Set(kLaunch, c.reply);
        // Hidden again for each case, so finding it shown below is the work of this case.
        Get("APIManager.BadErrorMessagePanel")->SetActive(false);
        // Pages from earlier launches would stay in the list, so the check compares counts.
        std::size_t viewsBefore = WebViews().Pages().size();
        Launch();
        ASSERT_TRUE(RunUntil([&] { return log.Contains("❌ "); })) << log.All();
        Frames(1);
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        EXPECT_TRUE(Shown("APIManager.BadErrorMessagePanel"));
        EXPECT_EQ(TextOf("APIManager.ErrorMessage"), "Error: Try Again");
        EXPECT_FALSE(Shown("APIManager.LoadingAnimationPanel"));
        EXPECT_EQ(WebViews().Pages().size(), viewsBefore) << "no page is opened";
        EXPECT_EQ(Rule(), "landscape");
        EXPECT_FALSE(music->mute());
    }
}

TEST_F(GameLaunch, TileDestroyedBeforeTheAnswerTakesTheConnectingPanelDown) {
    SetUpTile();
    Launch();
    ASSERT_TRUE(Shown("APIManager.LoadingAnimationPanel"));
    eng->Destroy(tile);  // a game list reloading page 0
    // Long enough for the answer to arrive with no routine left to receive it.
    RunFor(0.5);
    // The routine was stopped at its wait, so taking the panel down cannot depend on the code that
    // follows the answer.
    EXPECT_FALSE(Shown("APIManager.LoadingAnimationPanel"));
    EXPECT_TRUE(WebViews().Pages().empty()) << "a stopped launch opens nothing";
    EXPECT_EQ(Rule(), "landscape");
}
