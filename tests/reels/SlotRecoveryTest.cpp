// The slot after faults, by finger against the local services and their dev controls: the
// server silent, closing the connection, reporting errors; the balance cut behind the slot;
// free games and pop-ups; the auto-spin list. After each fault the player can go on.
#include "AutoSpinLiveFixture.h"
#include "app/i18n/TextTable.h"
#include "engine/SettingsStore.h"

namespace {

class SlotRecoveryTest : public AutoSpinLiveTest {
protected:
    void Dev(const std::string& path, const nlohmann::json& body = nlohmann::json::object()) {
        auto reply = DevClient().Post(path, body.dump());
        ASSERT_EQ(reply.status, 200) << path << " " << reply.raw;
    }
    void SetBalance(int amount) {
        services::testing::BackendClient backend(svc->BackendUrl());
        const std::string userId = eng->settings().GetString("UserId", "");
        auto cut = backend.Post("/dev/balance", nlohmann::json{{"userId", userId}, {"amount", amount}}.dump());
        ASSERT_EQ(cut.status, 200) << cut.raw;
        Dev("/dev/balance-update");
        ASSERT_TRUE(Until([&] { return m->RemainingBalanceText == amount; }));
    }
    // At rest: Stop hidden, nothing over Spin, no series on.
    ::testing::AssertionResult ControlsIdle() {
        if (Shown("SlotMachineController.Stopspin")) return ::testing::AssertionFailure() << "Stop is shown";
        if (Shown("WebSocketManager.StopSpinButton")) return ::testing::AssertionFailure() << "the series' Stop is shown";
        std::string covered = CoveredBy("WebSocketManager.SentBet");
        if (!covered.empty()) return ::testing::AssertionFailure() << "Spin is covered by " << covered;
        return ::testing::AssertionSuccess();
    }
    // A hold of Spin opens the choice list; the release is not a press.
    void OpenSpinList() {
        ASSERT_TRUE(Press("WebSocketManager.SentBet"));
        ASSERT_TRUE(Run([&] { return Shown("WebSocketManager.StartAutoSpin(10)"); }, 2));
        ASSERT_TRUE(Release("WebSocketManager.SentBet"));
        Frames(2);
    }
    // A press of Spin that plays to the end, booked by the server: a plain grid, so no win
    // tier or free games of the real maths lengthen it.
    void SpinToTheEnd() {
        ForceNext(plain, 0);
        const long long booked = BookedSpinCount();
        ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
        ASSERT_TRUE(Run([&] { return BookedSpinCount() == booked + 1 && SpinClosed(); }, 30)) << State();
    }
    // The texts these tests read are the English ones; the slot starts in Burmese.
    void English() { i18n::SetBurmese(eng->settings(), false); }
    void Reconnect() {
        ASSERT_TRUE(Tap("WebSocketManager.OnReconnectButtonClicked"));
        ASSERT_TRUE(Until([&] { return !Shown("WebSocketManager.loadingScreen") && m->gate.CanSend(); }, 30));
        Frames(2);
    }
};

// The server stops answering: 7 s after the press the watchdog says so, Stop is gone and
// Spin is in reach; Spin takes nothing until Reconnect, and plays after it.
TEST_F(SlotRecoveryTest, UnansweredSpinGivesTheControlsBackAndReconnectPlaysAgain) {
    English();
    EnterSlot();
    const std::string balance = TextOf("WebSocketManager.RemainingBalance");
    Dev("/dev/silent", {{"on", true}});
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    ASSERT_TRUE(Run([&] { return log.Contains("❌ No response from server, forcing reconnect..."); }, 10));
    Frames(2);
    EXPECT_TRUE(ControlsIdle());
    EXPECT_EQ(TextOf("WebSocketManager.BadErrorText"), "No response from server, forcing reconnect...");
    EXPECT_EQ(CoveredBy("WebSocketManager.OnReconnectButtonClicked"), "");

    const long long booked = BookedSpinCount();
    const std::size_t sent = log.Count("🎰 Sent spin request");
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    Frames(2);
    EXPECT_EQ(log.Count("🎰 Sent spin request"), sent) << "a spin went out on the dropped connection";
    EXPECT_NE(TextOf("WebSocketManager.serverMessages"), "✅ Start Spinning From Server");
    EXPECT_TRUE(ControlsIdle());

    Dev("/dev/silent", {{"on", false}});
    Reconnect();
    EXPECT_TRUE(ControlsIdle());
    // The unanswered spin was never booked: the server's balance, which the reopened
    // connection reports first (it may land a few frames after the open), is the one before it.
    EXPECT_TRUE(Until([&] { return TextOf("WebSocketManager.RemainingBalance") == balance; }, 5))
        << TextOf("WebSocketManager.RemainingBalance");
    EXPECT_EQ(BookedSpinCount(), booked);
    SpinToTheEnd();
}

// Closed while idle: the panel says so in words (not the earlier error, not an address);
// Spin then deducts nothing, says it is not connected and offers Reconnect.
TEST_F(SlotRecoveryTest, ClosedConnectionSetsItsOwnTextAndSpinIsNotStarted) {
    English();
    EnterSlot();
    Dev("/dev/error", {{"message", "Table closed for maintenance"}});
    ASSERT_TRUE(Until([&] { return TextOf("WebSocketManager.BadErrorText") == "Table closed for maintenance"; }));
    Dev("/dev/close");
    ASSERT_TRUE(Until([&] { return log.Contains("⚠️ WebSocket Connection closed."); }));
    Frames(2);
    EXPECT_EQ(TextOf("WebSocketManager.BadErrorText"),
              "The connection to the game server was closed. Tap Reconnect to connect again.");
    EXPECT_TRUE(ControlsIdle());

    const std::string balance = TextOf("WebSocketManager.RemainingBalance");
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    Frames(2);
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), balance) << "the bet was taken on screen";
    EXPECT_NE(TextOf("WebSocketManager.serverMessages"), "✅ Start Spinning From Server");
    EXPECT_EQ(TextOf("WebSocketManager.BadErrorText"), "Not connected to the game server. Tap Reconnect to connect again.");
    EXPECT_EQ(CoveredBy("WebSocketManager.OnReconnectButtonClicked"), "");
    EXPECT_TRUE(ControlsIdle());
    Run([] { return false; }, 8);
    EXPECT_FALSE(log.Contains("No response from server"));

    Reconnect();
    SpinToTheEnd();
}

// A lost connection's panel carries Reconnect and Quit: it stays past the error panel's time
// and through a tap on it (Reconnect never floats over the reels without its words), speaks
// the slot's language, and goes with its buttons once the connection is open again.
TEST_F(SlotRecoveryTest, LostConnectionPanelStaysWithReconnectUntilItIsTaken) {
    const std::string english = "The connection to the game server was closed. Tap Reconnect to connect again.";
    EnterSlot();
    for (bool burmese : {true, false}) {
        SCOPED_TRACE(burmese ? "Burmese" : "English");
        i18n::SetBurmese(eng->settings(), burmese);
        Dev("/dev/close");
        ASSERT_TRUE(Until([&] { return log.Count("⚠️ WebSocket Connection closed.") == (burmese ? 1u : 2u); }));
        Run([] { return false; }, m->errorPanelSeconds + 1);
        ASSERT_TRUE(Tap("WebSocketManager.CloseErrorPanel"));
        Frames(2);
        EXPECT_TRUE(Shown("WebSocketManager.BadError")) << "Reconnect is left without its words";
        EXPECT_EQ(CoveredBy("WebSocketManager.OnReconnectButtonClicked"), "");
        if (burmese) {
            EXPECT_NE(TextOf("WebSocketManager.BadErrorText"), english);
            EXPECT_EQ(TextOf("WebSocketManager.BadErrorText").find("ws://"), std::string::npos);
        } else {
            EXPECT_EQ(TextOf("WebSocketManager.BadErrorText"), english);
        }
        Reconnect();
        EXPECT_FALSE(Shown("WebSocketManager.BadError"));
        EXPECT_FALSE(Shown("WebSocketManager.OnReconnectButtonClicked"));
        EXPECT_FALSE(Shown("WebSocketManager.QuitButton"));
        SpinToTheEnd();
    }
}

// An error report: the panel goes by itself after a few seconds, or at once with a tap,
// and a spin started while it shows is never under it.
TEST_F(SlotRecoveryTest, ErrorPanelClosesByItselfOrWithATapAndNeverCoversASpin) {
    EnterSlot();
    Dev("/dev/error", {{"message", "Please try again"}});
    ASSERT_TRUE(Until([&] { return Shown("WebSocketManager.BadError"); }));
    ASSERT_TRUE(Until([&] { return !Shown("WebSocketManager.BadError"); }, 6)) << "the panel stays";

    Dev("/dev/error", {{"message", "Please try again"}});
    ASSERT_TRUE(Until([&] { return Shown("WebSocketManager.BadError"); }));
    ASSERT_TRUE(Tap("WebSocketManager.CloseErrorPanel"));
    Frames(1);
    EXPECT_FALSE(Shown("WebSocketManager.BadError"));

    Dev("/dev/error", {{"message", "Please try again"}});
    ASSERT_TRUE(Until([&] { return Shown("WebSocketManager.BadError"); }));
    ForceNext(plain, 0);
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    Frames(1);
    ASSERT_TRUE(reels->isRolling || m->waitingForServerResponse());
    for (int i = 0; i < 600 && !SpinClosed(); ++i) {
        ASSERT_FALSE(Shown("WebSocketManager.BadError")) << "the panel lies over the spin";
        Run([] { return false; }, kFrame);
    }
    ASSERT_TRUE(SpinClosed());

    // Reported while the reels roll: shown once they have closed, not over them.
    ForceNext(plain, 0);
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    ASSERT_TRUE(Run([&] { return reels->isRolling; }, 10));
    const std::size_t reported = log.Count("❌ Server error: ");
    Dev("/dev/error", {{"message", "Please try again"}});
    {
        // The report comes from the WebSocket thread in wall time: frames paced so the roll
        // lasts long enough on a loaded machine, and the roll's state read on the frame it lands.
        bool rollingWhenReported = false;
        const auto saved = std::exchange(pace, std::chrono::microseconds(8000));
        const bool arrived = Until(
            [&] {
                rollingWhenReported = reels->isRolling;
                return log.Count("❌ Server error: ") == reported + 1;
            },
            3);
        pace = saved;
        ASSERT_TRUE(arrived);
        ASSERT_TRUE(rollingWhenReported) << "the report came after the roll";
    }
    for (int i = 0; i < 600 && !SpinClosed(); ++i) {
        ASSERT_FALSE(Shown("WebSocketManager.BadError")) << "the panel lies over the spin";
        Frames(1);
    }
    ASSERT_TRUE(SpinClosed());
    Frames(1);
    EXPECT_TRUE(Shown("WebSocketManager.BadError"));
    EXPECT_EQ(TextOf("WebSocketManager.BadErrorText"), "Please try again");
}

// 100 at a bet of 80, the first spin lost: a counted series checks before the second spin
// and ends with the notice, without asking the server for a spin it would refuse.
TEST_F(SlotRecoveryTest, CountedSeriesChecksTheBalanceBeforeEachSpin) {
    EnterSlot();
    SetBalance(100);
    ForceNext(plain, 0);
    const long long booked = BookedSpinCount();
    ChooseAutoSpin(10);
    ASSERT_TRUE(Run([&] { return SeriesOver(); }, 60)) << State();
    EXPECT_EQ(BookedSpinCount(), booked + 1);
    EXPECT_FALSE(log.Contains("❌ Server error")) << "a spin was sent that the balance did not cover";
    EXPECT_EQ(TextOf("WebSocketManager.insufficientbalance"), "insufficient balance");
    Frames(2);
    EXPECT_TRUE(ControlsIdle());
}

// The awarding spin's announcement closes with a tap; the total-win pop-up after the free
// games closes with a tap, or by itself, and leaves the bet controls in reach.
TEST_F(SlotRecoveryTest, FreeGamePopUpsCloseWithATapAndLeaveTheBetControls) {
    EnterSlot();
    for (bool tapTotal : {true, false}) {
        SCOPED_TRACE(tapTotal);
        ForceSeries(plain, 10, plain, std::vector<double>(8, 1));
        ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
        ASSERT_TRUE(Run([&] { return Shown("SlotMachineController.FreeGamesTab[0]"); }, 30)) << State();
        Frames(20);  // grown in
        if (tapTotal) {
            ASSERT_TRUE(Tap("SlotMachineController.CloseFreeGamesTab"));
            Frames(1);
            EXPECT_FALSE(Shown("SlotMachineController.FreeGamesTab[0]"));
        }
        ASSERT_TRUE(Run([&] { return Shown("WebSocketManager.FreeGameTotalWin"); }, 120)) << State();
        Frames(20);
        if (tapTotal) {
            ASSERT_NE(CoveredBy("WebSocketManager.IncreaseBet"), "") << "the pop-up lies over the bet controls";
            ASSERT_TRUE(Tap("WebSocketManager.CloseFreeGameTotalWin"));
            Frames(1);
            EXPECT_FALSE(Shown("WebSocketManager.FreeGameTotalWin"));
        } else {
            ASSERT_TRUE(Run([&] { return !Shown("WebSocketManager.FreeGameTotalWin"); }, 5)) << "it waits for the next spin";
        }
        ASSERT_TRUE(Run([&] { return SpinClosed() && SeriesOver(); }, 30)) << State();
        EXPECT_FALSE(Shown("SlotMachineController.FreeGamesTab[0]"));
        EXPECT_EQ(CoveredBy("WebSocketManager.IncreaseBet"), "");
        EXPECT_EQ(CoveredBy("WebSocketManager.SelectBetGroup(5C)"), "");
        EXPECT_TRUE(ControlsIdle());
    }
}

// After a counted series has ended (its mode is still Count10), free games won by a press of
// Spin start by themselves, as they do before any series.
TEST_F(SlotRecoveryTest, FreeGamesAfterAnEndedSeriesStartByThemselves) {
    EnterSlot();
    noWins = true;
    ForceNext(plain, 0);
    ChooseAutoSpin(10);
    ASSERT_TRUE(Run([&] { return SeriesOver() && SpinClosed(); }, 120)) << State();
    noWins = false;
    ASSERT_EQ(m->autoSpinMode, WebSocketManager::AutoSpinMode::Count10);

    const std::size_t played = log.Count("🎁 Free Game Triggered by SPACE!");
    ForceSeries(plain, 0, plain, std::vector<double>(8, 1));
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    ASSERT_TRUE(Run([&] { return log.Count("🎁 Free Game Triggered by SPACE!") == played + 8; }, 120)) << State();
    ASSERT_TRUE(Run([&] { return SpinClosed() && SeriesOver(); }, 30)) << State();
    EXPECT_EQ(TextOf("WebSocketManager.FreeGameTotalWinText"), "8");
}

// Free games need no link: a connection closed while the award shows leaves them to play out
// (the server has booked them), with the panel offering Reconnect after the last one.
TEST_F(SlotRecoveryTest, FreeGamesPlayOutWhenTheConnectionClosesDuringThem) {
    EnterSlot();
    const std::size_t played = log.Count("🎁 Free Game Triggered by SPACE!");
    ForceSeries(plain, 0, plain, std::vector<double>(8, 1));
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    ASSERT_TRUE(Run([&] { return log.Contains("🎁 Starting 8 Free Games Automatically!"); }, 30)) << State();
    Dev("/dev/close");
    {
        // The close comes from the WebSocket thread in wall time, while the free games draw
        // frames as fast as they can: 10 clock seconds paced to at least 5 s of wall time.
        const auto saved = std::exchange(pace, std::chrono::microseconds(8000));
        const bool closed = Until([&] { return log.Contains("⚠️ WebSocket Connection closed."); }, 10);
        pace = saved;
        ASSERT_TRUE(closed) << State();
    }
    ASSERT_TRUE(Run([&] { return log.Count("🎁 Free Game Triggered by SPACE!") == played + 8; }, 120)) << State();
    ASSERT_TRUE(Run([&] { return SpinClosed() && SeriesOver(); }, 30)) << State();
    EXPECT_EQ(TextOf("WebSocketManager.FreeGameTotalWinText"), "8");
    EXPECT_TRUE(ControlsIdle());
    EXPECT_EQ(CoveredBy("WebSocketManager.OnReconnectButtonClicked"), "");
}

// Stop during the free games of an endless series: they play out, then the series ends.
TEST_F(SlotRecoveryTest, StopDuringFreeGamesOfAnEndlessSeriesEndsItAfterThem) {
    EnterSlot();
    noWins = true;
    ForceNext(plain, 0);
    ChooseAutoSpin(-1);
    ASSERT_TRUE(Run([&] { return sentAt.size() >= 1 && !m->waitingForServerResponse(); }, 30));
    noWins = false;
    ForceSeries(plain, 0, plain, std::vector<double>(8, 1));
    ASSERT_TRUE(Run([&] { return reels->playingFreeGames && reels->IsInFreeGameMode(); }, 60)) << State();
    ASSERT_TRUE(Tap("WebSocketManager.StopSpin"));
    const long long booked = BookedSpinCount();
    const std::size_t played = log.Count("🎁 Free Game Triggered by SPACE!");
    ASSERT_TRUE(Run([&] { return SeriesOver(); }, 120)) << State();
    ASSERT_TRUE(Run([&] { return SpinClosed(); }, 30)) << State();
    EXPECT_EQ(BookedSpinCount(), booked) << "paid spins went on after the free games";
    EXPECT_GE(log.Count("🎁 Free Game Triggered by SPACE!") - played, 1u);
    EXPECT_FALSE(reels->IsInFreeGameMode());
    Run([] { return false; }, 3);
    EXPECT_EQ(BookedSpinCount(), booked);
    EXPECT_TRUE(ControlsIdle());
}

// The choice list closes with a tap beside it and with the back key, which leaves the slot
// only once the list is closed.
TEST_F(SlotRecoveryTest, SpinListClosesWithATapOutsideAndWithTheBackKey) {
    EnterSlot();
    OpenSpinList();
    ASSERT_TRUE(Tap("HoldToggleMobile.CloseSpinList"));
    Frames(2);
    EXPECT_FALSE(Shown("WebSocketManager.StartAutoSpin(10)"));
    EXPECT_EQ(CoveredBy("WebSocketManager.SentBet"), "");

    OpenSpinList();
    eng->input().QueueBack();
    Frames(2);
    EXPECT_FALSE(Shown("WebSocketManager.StartAutoSpin(10)"));
    EXPECT_EQ(eng->ActiveScene(), "Torvan");
    eng->input().QueueBack();
    Frames(2);
    EXPECT_EQ(eng->ActiveScene(), "MainMenu");
}

}  // namespace
