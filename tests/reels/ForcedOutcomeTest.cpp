// Spins whose outcome the game server was told to play: win tiers with their panels and
// sound, tap to skip the count-up, Torvan symbol animations and wild highlights, all
// through the real lobby, room choice and slot against the local services.
#include "LiveSlotFixture.h"

namespace {

// Symbol 1 on reels 0 to 2 (cells 0, 4, 8); nothing else lines up.
const ServerGrid lineWin{{1, 2, 3, 4}, {1, 6, 7, 8}, {1, 10, 5, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};
// The same with the Torvan symbol (id 11) in those cells.
const ServerGrid torvanWin{{11, 2, 3, 4}, {11, 6, 7, 8}, {11, 10, 5, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};
// Symbol 1 on reels 0 and 2 with the wild (id 12) standing in for it on reel 1 (cell 4).
const ServerGrid wildWin{{1, 2, 3, 4}, {12, 6, 7, 8}, {1, 10, 5, 9}, {3, 4, 5, 6}, {7, 8, 9, 10}};

class ForcedOutcome : public LiveSlotTest {
protected:
    engine::GameObject* Panel(const std::string& name) const {
        if (name == "BigWinPanel") return reels->BigWinPanel;
        if (name == "SuperWinPanel") return reels->SuperWinPanel;
        if (name == "MegaWinPanel") return reels->MegaWinPanel;
        return nullptr;
    }
    engine::Text* PanelText(const std::string& name) const {
        if (name == "BigWinPanel") return reels->BigWinText;
        if (name == "SuperWinPanel") return reels->SuperWinText;
        return reels->MegaWinText;
    }
    bool PanelsHidden() const {
        return !reels->BigWinPanel->activeSelf() && !reels->SuperWinPanel->activeSelf() &&
               !reels->MegaWinPanel->activeSelf();
    }
    // Presses Spin and steps until the spin has closed, calling eachFrame on every frame.
    void PlaySpin(const std::function<void()>& eachFrame = [] {}) {
        std::size_t triggered = log.Count("🎰 Spinning triggered from server data!");
        ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
        ASSERT_TRUE(Until([&] { return log.Count("🎰 Spinning triggered from server data!") > triggered; }));
        ASSERT_TRUE(Until(
            [&] {
                eachFrame();
                return SpinClosed();
            },
            30));
    }
};

struct Case {
    const char* name;
    const ServerGrid* grid;
    double payout;
    std::string tierPanel;  // empty: no tier
    std::vector<int> highlighted;
    std::vector<int> torvanAnimations;
};

TEST_F(ForcedOutcome, TiersTorvanAndWildPlayAsTheServerSaid) {
    EnterSlot();
    ASSERT_EQ(m->BetAmount(), 80);
    const std::vector<Case> cases{
        {"below big", &lineWin, 399, "", {0, 4, 8}, {}},
        {"5x bet: big", &lineWin, 400, "BigWinPanel", {0, 4, 8}, {}},
        {"10x bet: super", &lineWin, 800, "SuperWinPanel", {0, 4, 8}, {}},
        {"20x bet: mega", &lineWin, 1600, "MegaWinPanel", {0, 4, 8}, {}},
        {"three Torvan symbols", &torvanWin, 160, "", {0, 4, 8}, {0, 4, 8}},
        {"winning wild", &wildWin, 160, "", {0, 4, 8}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Until([&] { return PanelsHidden(); }));
        Audio().ClearHistory();
        ForceNext(*c.grid, c.payout);
        std::vector<std::string> panelsSeen;
        PlaySpin([&] {
            for (const char* name : {"BigWinPanel", "SuperWinPanel", "MegaWinPanel"})
                if (Panel(name)->activeSelf() && (panelsSeen.empty() || panelsSeen.back() != name))
                    panelsSeen.push_back(name);
        });

        EXPECT_EQ(panelsSeen, c.tierPanel.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tierPanel});
        EXPECT_EQ(Played("big_win"), c.tierPanel.empty() ? 0 : 1);
        if (!c.tierPanel.empty()) {
            EXPECT_EQ(PanelText(c.tierPanel)->text, std::to_string(static_cast<int>(c.payout)));
        }
        EXPECT_EQ(ShownCells(reels->symbolEffects), c.highlighted);
        EXPECT_EQ(ShownCells(reels->bullWinAnimations), c.torvanAnimations);
        EXPECT_EQ(Played("torvan_call"), c.torvanAnimations.empty() ? 0 : 1);
        // Wild animations and badges belong to free games only.
        EXPECT_TRUE(ShownCells(reels->WildAnimations).empty());
        Frames(62);  // the win's one-second count-up beside the balance
        EXPECT_EQ(TextOf("WebSocketManager.WinAmount"), std::to_string(static_cast<int>(c.payout)));
    }
    EXPECT_EQ(log.Count("⛔ SentBet ignored"), 0u);
}

TEST_F(ForcedOutcome, TouchDuringCountUpShowsTheFinalAmountAtOnce) {
    EnterSlot();
    ForceNext(lineWin, 1600);
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    // Partway through the four-second count-up.
    ASSERT_TRUE(Until([&] {
        return reels->MegaWinPanel->activeSelf() && reels->MegaWinText->text != "0" && std::stoi(reels->MegaWinText->text) > 300;
    }));
    ASSERT_LT(std::stoi(reels->MegaWinText->text), 1600);
    eng->input().QueueTouch();
    Frames(1);
    EXPECT_EQ(reels->MegaWinText->text, "1600");

    // The sequence still waits its second, then the panel shrinks away.
    Frames(54);
    EXPECT_TRUE(reels->MegaWinPanel->activeSelf());
    EXPECT_EQ(reels->MegaWinAnimation->rect.scale.x, 1.0f);
    Frames(36);
    EXPECT_FALSE(reels->MegaWinPanel->activeSelf());
    EXPECT_EQ(reels->MegaWinText->text, "1600");
    ASSERT_TRUE(Until([&] { return SpinClosed(); }));
}

}  // namespace

namespace {

// The bet can change while the reels roll; the tier still follows the bet the spin was
// played with (5 x 80 is a big win, though 5 x 160 would not be).
TEST_F(ForcedOutcome, TierFollowsTheBetTheSpinWasPlayedWith) {
    EnterSlot();
    ASSERT_EQ(m->BetAmount(), 80);
    ForceNext(lineWin, 400);
    std::size_t triggered = log.Count("🎰 Spinning triggered from server data!");
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    ASSERT_TRUE(Until([&] { return log.Count("🎰 Spinning triggered from server data!") > triggered; }));
    ASSERT_TRUE(reels->isRolling);
    ASSERT_TRUE(Tap("WebSocketManager.IncreaseBet"));
    Frames(1);
    ASSERT_EQ(m->BetAmount(), 160);
    bool bigShown = false;
    ASSERT_TRUE(Until(
        [&] {
            bigShown = bigShown || reels->BigWinPanel->activeSelf();
            return SpinClosed() && PanelsHidden();
        },
        30));
    EXPECT_TRUE(bigShown);
}

}  // namespace
