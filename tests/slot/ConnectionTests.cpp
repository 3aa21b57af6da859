// The connection: address, overlay, handlers, reconnect, the response watchdog, and the one
// live manager across scene loads.
#include "app/slot/GameServerAddress.h"
#include "app/slot/SlotUi.h"
#include "slot/SlotFixture.h"

TEST(SlotAddress, ValuesArePercentEncodedAndTheSignIsNeverLogged) {
    // The user id holds a blank, and the signature holds characters that mean something inside a
    // query: a bare & would end the value and a bare + can be read as a blank. The logged form
    // differs from the full one only in the sign value.
    auto a = GameServerAddress::Build("wss://h/ws", "U 1", "a+b/c=d&e", "17");
    EXPECT_EQ(a.full, "wss://h/ws?userId=U%201&sign=a%2Bb%2Fc%3Dd%26e&requestTime=17");
    EXPECT_EQ(a.logged, "wss://h/ws?userId=U%201&sign=<hidden>&requestTime=17");
    // These are the unreserved characters of a URI, which need no escape and must come through
    // unchanged.
    EXPECT_EQ(GameServerAddress::PercentEncode("AZaz09-._~"), "AZaz09-._~");
}

TEST(SlotLogNumbers, AmountsAreWrittenAsPlainShortestDigits) {
    // The cases sit where a float changes its step. 4194303.5 lies just below 2^22 and still has
    // its half, while 16777217 is 2^24 + 1, which no float can hold, so the literal itself becomes
    // 16777216. 0.1 must not be written with the digits of its nearest binary value.
    const std::pair<float, const char*> cases[] = {{100000.0f, "100000"}, {12.5f, "12.5"}, {1000.75f, "1000.75"}, {0, "0"},
                                                   {-12.5f, "-12.5"}, {-0.5f, "-0.5"}, {4194303.5f, "4194303.5"},
                                                   {4194304.0f, "4194304"}, {16777217.0f, "16777216"}, {0.1f, "0.1"},
                                                   {98765.5f, "98765.5"}};
    for (auto [value, text] : cases) EXPECT_EQ(slotui::FloatText(value), text);
}

TEST_F(SlotTest, ConnectsBehindTheOverlayAndShowsThePushedBalance) {
    OpenSlot();
    // The stored signature is s+/=&k. Each of its four special characters must arrive as an
    // escape, or the query would split at the &.
    EXPECT_EQ(server->LastTarget(), "/ws?userId=U1&sign=s%2B%2F%3D%26k&requestTime=1700000000");
    EXPECT_FALSE(log.All().find("s+/=&k") != std::string::npos) << "the signature reached the log";
    EXPECT_FALSE(log.All().find("s%2B%2F") != std::string::npos) << "the encoded signature reached the log";
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "1000");
    // The push carried 1000.75, as the log line below shows. The number kept and the text on the
    // screen drop the fraction, and only the log keeps it.
    EXPECT_EQ(m->RemainingBalanceText, 1000);
    EXPECT_TRUE(log.Contains("🔄 Balance updated: 1000.75"));
    EXPECT_FALSE(m->ConnectingUI->activeSelf());
    EXPECT_FALSE(m->loadingScreen->activeSelf());
    // Looked at again after a while, so that an overlay which is hidden at first and then comes
    // back is caught as well.
    Seconds(1.5);
    EXPECT_FALSE(m->loadingScreen->activeSelf());
    EXPECT_EQ(TextOf("WebSocketManager.betAmountText"), "80");
    EXPECT_EQ(TextOf("WebSocketManager.QuickSelectAmount"), "1C");
}

TEST_F(SlotTest, LoadingBarReachesHalfInOneSecondWhileConnecting) {
    // Nothing listens on this port: the attempt ends in an error, after the bar has moved.
    Config().gameServerUrl = "ws://127.0.0.1:9/ws";
    eng->LoadScene("Torvan");
    m = WebSocketManager::Instance;
    Frames(30);
    // The bar gains 0.5 a second, so 0.25 after 30 frames is half a second. The next 40 frames
    // bring the total to about 1.17 seconds, past the first second, and the bar must then stand
    // still at exactly 0.5.
    EXPECT_NEAR(m->loadingBar->value(), 0.25f, 0.02f);
    Frames(40);
    EXPECT_FLOAT_EQ(m->loadingBar->value(), 0.5f);
    EXPECT_EQ(TextOf("WebSocketManager.loadingText"), "50%");
}

// The error panel with Reconnect and Quit lies over the loading overlay, which is still up
// after a failed attempt: a finger reaches them, for a refused address and for a 403.
TEST_F(SlotTest, FailedConnectionShowsTheErrorPanelAboveTheOverlayWithReconnectAndQuit) {
    server = std::make_unique<slottest::ScriptedGameServer>(balance1000);
    server->RefuseUpgrades(true);
    // The two failures come at different stages. The first address has no listener, so no
    // connection is made at all; the second accepts the connection and turns down the upgrade
    // request with an HTTP answer.
    for (std::string url : {std::string("ws://127.0.0.1:9/ws"), server->Url()}) {
        SCOPED_TRACE(url);
        // Cleared on each pass, because the count of two errors further down means this pass's
        // first attempt plus its reconnect.
        log.Clear();
        Config().gameServerUrl = url;
        eng->LoadScene("Torvan");
        m = WebSocketManager::Instance;
        ASSERT_TRUE(Until([&] { return log.Contains("❌ WebSocket Error: "); }));
        Frames(2);
        EXPECT_TRUE(m->loadingScreen->activeSelf());
        EXPECT_TRUE(m->BadError->activeSelf());
        EXPECT_NE(TextOf("WebSocketManager.BadErrorText"), "");
        // An empty name means that nothing lies over the control. The overlay is still active at
        // this point, so being active does not prove that the panel can be touched.
        EXPECT_EQ(CoveredBy("WebSocketManager.BadErrorText"), "");
        EXPECT_EQ(CoveredBy("WebSocketManager.QuitButton"), "");
        ASSERT_TRUE(Tap("WebSocketManager.OnReconnectButtonClicked"));
        Frames(1);
        EXPECT_TRUE(log.Contains("🔄 Reconnect button clicked!"));
        // Every failed reconnect ends the same way.
        ASSERT_TRUE(Until([&] { return log.Count("❌ WebSocket Error: ") == 2; }));
        Frames(2);
        EXPECT_EQ(CoveredBy("WebSocketManager.OnReconnectButtonClicked"), "");
        ASSERT_TRUE(Tap("WebSocketManager.QuitButton"));
        Frames(1);
        Frames(1);
        EXPECT_EQ(eng->ActiveScene(), "MainMenu");
        // Leaving through Quit ends the manager, unlike a plain scene change, which leaves it
        // alive. The next load therefore has to fetch Instance again.
        EXPECT_EQ(WebSocketManager::Instance, nullptr);
    }
    // Once the server takes the launch again, Reconnect connects.
    log.Clear();
    // The configuration still holds the server's own address from the last pass of the loop, and
    // the server is still refusing.
    eng->LoadScene("Torvan");
    m = WebSocketManager::Instance;
    ASSERT_TRUE(Until([&] { return log.Contains("❌ WebSocket Error: "); }));
    // Switched only after the first error is in the log, so the first attempt is sure to fail and
    // the success below belongs to the button.
    server->RefuseUpgrades(false);
    Frames(2);
    ASSERT_TRUE(Tap("WebSocketManager.OnReconnectButtonClicked"));
    Frames(1);
    ASSERT_TRUE(Until([&] { return log.Contains("✅ Connected to WebSocket server!"); }));
    EXPECT_FALSE(m->BadError->activeSelf());
    EXPECT_EQ(CoveredBy("WebSocketManager.SentBet"), "");
}

TEST_F(SlotTest, ServerClosingMidSpinOffersReconnectWhichReleasesTheSpinButton) {
    OpenSlot();
    m->SentBet();
    // The connection is cut only once the server holds the spin, so that the client is really
    // waiting for an answer when the close arrives.
    ASSERT_TRUE(Until([&] { return server->Received().size() == 1; }));
    server->CloseAll();
    ASSERT_TRUE(Until([&] { return log.Contains("⚠️ WebSocket Connection closed."); }));
    EXPECT_EQ(TextOf("WebSocketManager.serverMessages"), "⚠️ WebSocket Connection closed.");
    EXPECT_TRUE(m->reconnectButton->activeSelf());
    EXPECT_TRUE(m->QuitButton->activeSelf());
    // While this flag is false a new spin is refused, even with a connection. The reconnect below
    // has to set it again.
    EXPECT_FALSE(m->stopmanyServer);

    log.Clear();
    m->OnReconnectButtonClicked();
    EXPECT_TRUE(log.Contains("🔄 Reconnect button clicked!"));
    EXPECT_TRUE(m->loadingScreen->activeSelf());
    ASSERT_TRUE(Until([&] { return log.Contains("✅ Connected to WebSocket server!"); }));
    EXPECT_TRUE(m->stopmanyServer && m->stopmanyspins);
    EXPECT_FALSE(m->waitingForServerResponse || m->isSendingSpinRequest || m->autoSpinLocked);
    EXPECT_FALSE(m->reconnectButton->activeSelf());
    // Counts completed upgrades: the one made by OpenSlot and the one made by the button.
    EXPECT_EQ(server->Opened(), 2);
}

TEST_F(SlotTest, UnansweredSpinIsReportedAfterSevenSecondsAndTheSpinButtonStaysRefused) {
    OpenSlot();
    m->SentBet();
    ASSERT_TRUE(Until([&] { return server->Received().size() == 1; }));
    EXPECT_EQ(server->Received()[0], R"({"event":"spin","userId":"U1","bet":80})");
    // The two waits stand on either side of the limit: 6.8 seconds is still short of seven, and
    // 0.4 more makes 7.2.
    Seconds(6.8);
    EXPECT_FALSE(m->BadError->activeSelf());
    EXPECT_TRUE(m->waitingForServerResponse);
    Seconds(0.4);
    EXPECT_TRUE(log.Contains("❌ No response from server, forcing reconnect..."));
    EXPECT_TRUE(m->BadError->activeSelf());
    EXPECT_TRUE(m->reconnectButton->activeSelf());
    EXPECT_EQ(TextOf("WebSocketManager.BadErrorText"), "No response from server, forcing reconnect...");
    // The timeout clears the waiting flags but leaves stopmanyServer false, and that one flag is
    // enough to hold back the next spin.
    EXPECT_FALSE(m->waitingForServerResponse || m->isSendingSpinRequest || m->autoSpinLocked);
    EXPECT_TRUE(m->stopmanyspins);
    EXPECT_FALSE(m->stopmanyServer);

    log.Clear();
    m->SentBet();
    EXPECT_TRUE(log.Contains("need true False"));
    // The server fills its list on another thread, so a message sent by mistake gets a few frames
    // to arrive before the count is read.
    Frames(5);
    EXPECT_EQ(server->Received().size(), 1u);
}

TEST_F(SlotTest, BalanceUpdateDuringASpinChangesTheBalanceAtOnceAndKeepsWaiting) {
    OpenSlot();
    m->SentBet();
    // The bet is taken off as soon as it is sent, before any answer: 1000 - 80 = 920.
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "920");
    Push(R"({"data":{"userId":"U1","amount":5000}})");
    // The pushed amount replaces the shown one. The open bet is not taken off again, which would
    // give 4920.
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "5000");
    EXPECT_EQ(m->RemainingBalanceText, 5000);
    // A balance push is not the answer to the spin, so it must not end the wait.
    EXPECT_TRUE(m->waitingForServerResponse);
}

TEST_F(SlotTest, ReopenedSlotKeepsTheLiveManagerWhichServesTheNewScreen) {
    OpenSlot();
    WebSocketManager* first = m;
    eng->LoadScene("MainMenu");
    Frames(2);
    // Away from the slot the manager still handles messages; its controls are gone.
    Push(R"({"data":{"userId":"U1","amount":42}})");
    EXPECT_EQ(first->RemainingBalanceText, 42);
    // The controls went away with their scene, so handling a message must cope with null here and
    // still keep the number.
    EXPECT_EQ(first->RemainingBalance, nullptr);

    log.Clear();
    eng->LoadScene("Torvan");
    Frames(2);
    EXPECT_EQ(WebSocketManager::Instance, first);
    EXPECT_EQ(eng->FindComponents<WebSocketManager>().size(), 1u);
    // The server greets only a new connection and the log was cleared before the load, so this
    // line shows that the kept manager connected afresh. The greeting then replaces the 42 with
    // 1000.
    ASSERT_TRUE(Until([&] { return log.Contains("📩 Received message: " + balance1000); }));
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "1000");
}

// Keep-alive: a quiet but live server keeps the connection; one whose link went silent is
// noticed within the idle timeout and shows the error panel, without any spin being made.
TEST_F(SlotTest, SilentlyDroppedLinkShowsTheErrorPanelWithinTheIdleTimeout) {
    // Set up by hand instead of through OpenSlot, because the timeout must be changed between
    // loading the scene and its first frame.
    server = std::make_unique<slottest::ScriptedGameServer>(balance1000);
    Config().gameServerUrl = server->Url();
    eng->LoadScene("Torvan");
    m = WebSocketManager::Instance;
    ASSERT_NE(m, nullptr);
    m->idleTimeoutSeconds = 0.5;  // the setting, before the first frame connects
    ASSERT_TRUE(Until([&] { return log.Contains("✅ Connected to WebSocket server!"); }));
    // The timers run on wall time.
    auto wallUntil = [&](const std::function<bool()>& done, std::chrono::milliseconds limit) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            // Running frames moves only the engine's clock. The sleep lets real time pass for the
            // keep-alive timers, and the frame after it lets the client act on what has happened.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            eng->Frame(frameStep);
        }
        // Asked once more, since the last frame may have met the condition just as the limit ran
        // out.
        return done();
    };
    // 1500 ms is three times the idle timeout of 0.5 seconds, so a client that ignored the answers
    // to its pings would have given up by now.
    EXPECT_FALSE(wallUntil([&] { return log.Contains("❌ WebSocket Error: "); }, std::chrono::milliseconds(1500)))
        << "a quiet server that answers pings is not lost";

    server->Freeze();
    ASSERT_TRUE(wallUntil([&] { return log.Contains("❌ WebSocket Error: "); }, std::chrono::milliseconds(3000)));
    EXPECT_TRUE(log.Contains("lost: no answer to keep-alive pings")) << log.All();
    Frames(2);
    EXPECT_TRUE(m->BadError->activeSelf());
    EXPECT_EQ(CoveredBy("WebSocketManager.OnReconnectButtonClicked"), "");
    EXPECT_EQ(CoveredBy("WebSocketManager.QuitButton"), "");
    // This is the text of the spin watchdog. No spin was made, so the error has to come from the
    // keep-alive alone.
    EXPECT_FALSE(log.Contains("No response from server"));
    EXPECT_EQ(server->Opened(), 1) << "no reconnection without the player";
}
