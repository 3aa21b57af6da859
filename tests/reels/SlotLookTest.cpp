// What the player sees around a spin, through the real lobby, room choice and slot against
// the local services: the Stop control lands the reels at once, a new spin clears the win
// shown, and the bet-group highlight follows Max.
#include "LiveSlotFixture.h"
#include "app/slot/TorvanAmountSelecter.h"
#include "app/shell/MainAudio.h"
#include "engine/AsciiText.h"
#include "engine/SettingsStore.h"
#include "services/game/SlotMaths.h"
#include "services/game/SpinLedger.h"
#include "text/BurmeseText.h"
#include <algorithm>

namespace {

// Symbol 1 on reels 0 to 2; nothing else lines up.
const ServerGrid lineWin{{1, 2, 3, 4}, {1, 6, 7, 8}, {1, 10, 5, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};
const ServerGrid noWin{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 2}};

class SlotLook : public LiveSlotTest {
protected:
    void StartSpin() {
        std::size_t triggered = log.Count("🎰 Spinning triggered from server data!");
        ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
        ASSERT_TRUE(Until([&] { return log.Count("🎰 Spinning triggered from server data!") > triggered; }));
    }
    bool ShowsGrid(const ServerGrid& grid) const {
        for (int reel = 0; reel < 5; ++reel)
            if (LandedColumn(reel) != ColumnSprites(grid[static_cast<std::size_t>(reel)])) return false;
        return true;
    }
    std::string GroupSprite(const std::string& group) const {
        return Ref("WebSocketManager.SelectBetGroup(" + group + ")")->GetComponent<engine::Image>()->sprite;
    }
};

TEST_F(SlotLook, StopLandsEveryReelAtOnce) {
    EnterSlot();
    ForceNext(noWin, 0);
    StartSpin();
    Frames(3);
    ASSERT_TRUE(reels->isRolling);
    ASSERT_FALSE(ShowsGrid(noWin));
    ASSERT_TRUE(Tap("SlotMachineController.ButtontestCliked"));
    // The reels land in the frame of the tap: the grid is on them, easing in from above.
    Frames(1);
    EXPECT_TRUE(ShowsGrid(noWin));
    EXPECT_TRUE(Until([&] { return SpinClosed(); }, 2));
}

TEST_F(SlotLook, NextSpinClearsTheWinShown) {
    EnterSlot();
    ForceNext(lineWin, 160);
    StartSpin();
    ASSERT_TRUE(Until([&] { return SpinClosed(); }, 30));
    // Pressed again while the win still counts up, and after it has been counted.
    for (double waited : {0.2, 2.0}) {
        SCOPED_TRACE(waited);
        Frames(static_cast<int>(waited * 60));
        ASSERT_TRUE(Until([&] { return Reachable("WebSocketManager.SentBet"); }));
        ForceNext(noWin, 0);
        StartSpin();
        EXPECT_EQ(TextOf("WebSocketManager.WinAmount"), "0");
        EXPECT_EQ(TextOf("WebSocketManager.TotalWinAmount"), "");
        Frames(30);  // the earlier count-up would have gone on meanwhile
        EXPECT_EQ(TextOf("WebSocketManager.WinAmount"), "0");
        ASSERT_TRUE(Until([&] { return SpinClosed(); }, 30));
        ForceNext(lineWin, 160);
        StartSpin();
        ASSERT_TRUE(Until([&] { return SpinClosed(); }, 30));
        ASSERT_TRUE(Until([&] { return TextOf("WebSocketManager.WinAmount") == "160"; }, 3));
    }
}

TEST_F(SlotLook, BetGroupHighlightFollowsMax) {
    EnterSlot();
    ASSERT_TRUE(Tap("WebSocketManager.SelectBetGroup(5C)"));
    Frames(1);
    EXPECT_EQ(GroupSprite("5C"), "btn_bet_5c_black");
    ASSERT_TRUE(Tap("WebSocketManager.MaxBet"));
    Frames(1);
    EXPECT_EQ(TextOf("WebSocketManager.QuickSelectAmount"), "50C");
    EXPECT_EQ(GroupSprite("50C"), "btn_bet_50c_black");
    for (const char* other : {"1C", "5C", "10C", "20C"})
        EXPECT_EQ(GroupSprite(other), "btn_bet_" + engine::ToLowerAscii(other) + "_white") << other;
}

}  // namespace

namespace {

// Deer (server id 7) once on each of the five reels, nothing else in line: 4.5 x the bet.
const ServerGrid deerFive{{7, 1, 2, 3}, {7, 4, 5, 6}, {7, 8, 9, 10}, {7, 1, 2, 3}, {7, 4, 5, 6}};

TEST_F(SlotLook, PaytableShowsTheCoinsTheServerPaysAtTheBet) {
    EnterSlot();
    ASSERT_TRUE(Tap("WebSocketManager.SelectBetGroup(5C)"));
    Frames(1);
    ASSERT_EQ(m->BetAmount(), 400);
    ASSERT_TRUE(Tap("PlaytableChanges.Open"));
    Frames(1);
    // Highest group first: Torvan, elephant and lion, deer and zebra, A and K, Q and J, 10 and 9.
    struct Case {
        int group, symbols;
        const char* coins;
    };
    const Case cases[] = {{2, 5, "1800"}, {2, 3, "100"}, {2, 4, "800"}, {0, 5, "3750"}, {5, 3, "25"}, {4, 4, "200"}};
    for (const Case& c : cases)
        EXPECT_EQ(TextOf("PaytableAmounts.groupPays[" + std::to_string(c.group) + "][" + std::to_string(c.symbols - 3) + "]"),
                  c.coins)
            << c.group << " x" << c.symbols;
    EXPECT_EQ(TextOf("PaytableAmounts.groupSteps[0]"), "+400");
    EXPECT_NE(TextOf("PaytableAmounts.BetCaption").find("400"), std::string::npos);
    ASSERT_TRUE(Tap("PlaytableChanges.ChangeImages"));
    Frames(1);
    EXPECT_NE(TextOf("PaytableAmounts.scatterPays[0]").find("800"), std::string::npos);  // 2 x the bet
    ASSERT_TRUE(Tap("PlaytableChanges.Close"));
    Frames(1);

    // The server's own maths pays five deer what the page says.
    ForceNext(deerFive, std::nullopt);
    StartSpin();
    ASSERT_TRUE(Until([&] { return SpinClosed(); }, 30));
    ASSERT_TRUE(Until([&] { return TextOf("WebSocketManager.WinAmount") == "1800"; }, 3));
}

}  // namespace

namespace {

class SlotAudio : public SlotLook {
protected:
    bool MusicPlaying() const {
        engine::GameObject* root = Ref("MainAudio");
        auto* music = root ? root->GetComponent<MainAudio>() : nullptr;
        return music && music->audioSource && music->audioSource->isPlaying();
    }
    int Clicks() const {
        const auto& h = Audio().History();
        return static_cast<int>(std::count_if(h.begin(), h.end(), [](const auto& p) { return p.clip == "click"; }));
    }
    void LeaveAndEnterAgain() {
        ASSERT_TRUE(Tap("WebSocketManager.MainMenu"));
        ASSERT_TRUE(Until([&] { return eng->ActiveScene() == "MainMenu"; }));
        EnterSlot();
    }
};

TEST_F(SlotAudio, SpinPlaysOneClickThatFollowsTheClickSwitch) {
    EnterSlot();
    for (bool clickOn : {true, false}) {
        SCOPED_TRACE(clickOn ? "click on" : "click off");
        eng->settings().SetInt("ButtonAudioDisabled", clickOn ? 0 : 1);
        ForceNext(noWin, 0);
        Audio().ClearHistory();
        StartSpin();
        EXPECT_EQ(Clicks(), clickOn ? 1 : 0);
        ASSERT_TRUE(Until([&] { return SpinClosed(); }, 30));
    }
}

TEST_F(SlotAudio, SlotSwitchesAreRememberedAndTheLobbyMusicSwitchHoldsTheSlotMusic) {
    EnterSlot();
    ASSERT_TRUE(MusicPlaying());
    ASSERT_FALSE(reels->audioSource->mute());
    ASSERT_TRUE(Tap("MainAudio.Switch"));
    ASSERT_TRUE(Tap("SlotMachineController.AudioSwitch"));
    Frames(1);
    EXPECT_FALSE(MusicPlaying());
    EXPECT_TRUE(reels->audioSource->mute());

    LeaveAndEnterAgain();
    Frames(2);
    EXPECT_FALSE(MusicPlaying());
    EXPECT_TRUE(reels->audioSource->mute());
    EXPECT_TRUE(Ref("MainAudio.Switch")->GetComponent<engine::ToggleSwitch>()->isOn());
    EXPECT_TRUE(Ref("SlotMachineController.AudioSwitch")->GetComponent<engine::ToggleSwitch>()->isOn());

    // Music on again in the slot: it plays, and the lobby's switch shows it on.
    ASSERT_TRUE(Tap("MainAudio.Switch"));
    Frames(1);
    EXPECT_TRUE(MusicPlaying());
    ASSERT_TRUE(Tap("WebSocketManager.MainMenu"));
    ASSERT_TRUE(Until([&] { return eng->ActiveScene() == "MainMenu"; }));
    ASSERT_TRUE(Until([&] { return Reachable("TabBarPages.ShowTab(3)"); }, 10));
    ASSERT_TRUE(Tap("TabBarPages.ShowTab(3)"));
    Frames(2);
    auto* lobbyMusic = Ref("Settings.SceneSound")->GetComponent<engine::ToggleSwitch>();
    EXPECT_TRUE(lobbyMusic->isOn());
    // The lobby's music switch off: the slot enters silent.
    ASSERT_TRUE(Tap("Settings.SceneSound"));
    Frames(1);
    ASSERT_FALSE(lobbyMusic->isOn());
    eng->input().QueueBack();  // the page closes: the lobby again
    Frames(2);
    EnterSlot();
    Frames(2);
    EXPECT_FALSE(MusicPlaying());
    EXPECT_TRUE(Ref("MainAudio.Switch")->GetComponent<engine::ToggleSwitch>()->isOn());
}

}  // namespace

namespace {

class SlotHistory : public SlotLook {
protected:
    // Spins booked by the game server's own ledger, as if played earlier.
    void BookEarlierSpins(const std::string& user, int count, int bet) {
        services::SpinLedger ledger(svc->Db());
        services::SlotMaths maths{11};
        for (int i = 0; i < count; ++i) {
            services::SpinBooking booking;
            services::SpinLedger::Prepare(booking, user, bet, maths.Spin());
            ledger.Book(booking);
            ASSERT_EQ(booking.status, services::BookingStatus::Settled);
        }
    }
    int Rows() const { return static_cast<int>(Ref("SpinHistoryPanel.RowContainer")->children().size()); }
    std::string Cell(int row, const char* cell) const {
        engine::GameObject* r = Ref("SpinHistoryPanel.RowContainer")->Child(static_cast<std::size_t>(row));
        return r->FindDescendant(cell)->GetComponent<engine::Text>()->text;
    }
    bool Loaded() const { return !Shown("SpinHistoryPanel.LoadingPanel"); }
};

TEST_F(SlotHistory, HistoryButtonPagesThePlayersOwnSpinsNewestFirst) {
    EnterSlot();
    const std::string me = eng->settings().GetString("UserId", "");
    {
        services::ServiceDb& db = svc->Db();
        std::lock_guard lock(db.Mutex());
        db.Exec("INSERT INTO users(id, username, token_hash, balance_cents) VALUES('OTHER', 'other', 'h', 10000000)");
    }
    BookEarlierSpins("OTHER", 20, 400);
    BookEarlierSpins(me, 70, 80);
    BookEarlierSpins("OTHER", 5, 400);
    // The newest: a spin played here, at a bet of 400.
    ASSERT_TRUE(Tap("WebSocketManager.SelectBetGroup(5C)"));
    ForceNext(lineWin, 160);
    StartSpin();
    ASSERT_TRUE(Until([&] { return SpinClosed(); }, 30));
    const std::string balance = TextOf("WebSocketManager.RemainingBalance");

    ASSERT_TRUE(Tap("SpinHistoryPanel.Open"));
    ASSERT_TRUE(Until([&] { return Loaded() && Rows() > 0; }, 10));
    EXPECT_EQ(Rows(), 50);
    EXPECT_EQ(Cell(0, "Bet"), "400");
    EXPECT_EQ(Cell(0, "Win"), "160");
    EXPECT_EQ(Cell(0, "Balance"), balance);
    EXPECT_EQ(Cell(0, "FreeGames"), "0");
    for (int r = 1; r < 50; ++r) ASSERT_EQ(Cell(r, "Bet"), "80") << "row " << r << ": only the player's own spins";
    EXPECT_EQ(TextOf("SpinHistoryPanel.PageText"), "1 - 50");
    EXPECT_FALSE(Shown("SpinHistoryPanel.NewerButton"));
    // The page buttons say which way they go, in the slot's language (Burmese by default).
    EXPECT_EQ(TextOf("SpinHistoryPanel.OlderButton/Text"), BurmeseText::DisplayForm("ယခင်"));

    ASSERT_TRUE(Tap("SpinHistoryPanel.Older"));
    ASSERT_TRUE(Until([&] { return Loaded() && TextOf("SpinHistoryPanel.PageText") == "51 - 71"; }, 10));
    EXPECT_EQ(Rows(), 21);
    EXPECT_EQ(TextOf("SpinHistoryPanel.NewerButton/Text"), BurmeseText::DisplayForm("နောက်"));
    EXPECT_FALSE(Shown("SpinHistoryPanel.OlderButton")) << "the oldest page";
    ASSERT_TRUE(Tap("SpinHistoryPanel.Newer"));
    ASSERT_TRUE(Until([&] { return Loaded() && TextOf("SpinHistoryPanel.PageText") == "1 - 50"; }, 10));
    EXPECT_EQ(Cell(0, "Win"), "160");

    // The back key closes it and stays in the slot.
    eng->input().QueueBack();
    Frames(2);
    EXPECT_FALSE(Shown("SpinHistoryPanel.Panel"));
    EXPECT_TRUE(Reachable("WebSocketManager.SentBet"));
}

}  // namespace

namespace {

// A page the backend fails says so over the list; opened again, the history loads.
TEST_F(SlotHistory, FailedPageSaysSoAndTheNextOpeningLoads) {
    EnterSlot();
    BookEarlierSpins(eng->settings().GetString("UserId", ""), 3, 80);
    services::testing::BackendClient backend(svc->BackendUrl());
    nlohmann::json fault{{"method", "GET"}, {"path", "/api/v1/user/spins"}, {"status", 503}};
    ASSERT_EQ(backend.Post("/dev/fail", fault.dump()).status, 200);
    ASSERT_TRUE(Tap("SpinHistoryPanel.Open"));
    ASSERT_TRUE(Until([&] { return Loaded() && !TextOf("SpinHistoryPanel.Message").empty(); }, 10));
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(Shown("SpinHistoryPanel.OlderButton"));
    ASSERT_TRUE(Tap("SpinHistoryPanel.Close"));
    Frames(2);
    ASSERT_FALSE(Shown("SpinHistoryPanel.Panel"));
    ASSERT_TRUE(Tap("SpinHistoryPanel.Open"));
    ASSERT_TRUE(Until([&] { return Loaded() && Rows() == 3; }, 10));
    EXPECT_EQ(TextOf("SpinHistoryPanel.Message"), "");
}

}  // namespace
