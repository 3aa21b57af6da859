// The slot in a window against the local services, entered from the lobby as a player
// would: a forced free-game series shows its bar with the counter and the wild multipliers
// on the cells the server named, and the paytable's two pages are drawn over the slot.
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "ServicesRenderTest.h"
#include "app/reels/SlotMachineController.h"
#include "app/slot/WebSocketManager.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/BackendClient.h"

namespace {

using ServerGrid = std::vector<std::vector<int>>;
const ServerGrid plain{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};
// Winning wilds at cell 4 (reel 1, top row) and cell 10 (reel 2, third row).
const ServerGrid wilds{{1, 2, 3, 4}, {12, 5, 6, 7}, {8, 9, 12, 10}, {2, 3, 4, 5}, {6, 7, 8, 9}};

class SlotRenderTest : public ServicesRenderTest {
protected:
    SlotRenderTest() : ServicesRenderTest(true) {}
    void SetUp() override {
        ServicesRenderTest::SetUp();
        // Frames are stepped without drawing; drawn frames come only where a screenshot is
        // taken. A little wall time each, so the services' answers arrive.
        afterFrame = nullptr;
        pace = std::chrono::microseconds(500);
    }

    void Tap(const std::string& id) {
        ASSERT_TRUE(Until([&] { return Reachable(id); }, 30)) << id << " not reachable";
        HeadlessApp::Touch touch = HeadlessApp::Tap(id);
        ASSERT_TRUE(touch) << touch.why;
        Until([] { return false; }, 2.0 / 60);
    }
    void EnterSlot() {
        Tap("MainPage.LoadtorvanChoose");
        ASSERT_TRUE(Until([&] { return Shown("TorvanRoom.Torvan") && !Shown("TorvanRoom.Connectingpanel"); }, 30));
        Tap("TorvanRoom.Torvan");
        ASSERT_TRUE(Until([&] { return WebSocketManager::Instance && SlotMachineController::Instance &&
                                       !Shown("WebSocketManager.loadingScreen") &&
                                       WebSocketManager::Instance->RemainingBalanceText > 0; }, 30));
    }
    void ForceWildSeries(int games) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < games; ++i) list.push_back({{"grid", wilds}, {"payout", 25}, {"multiplierNumbers", {2, 3}}});
        nlohmann::json body{{"grid", plain}, {"payout", 40}, {"freeGames", list}};
        services::testing::BackendClient dev(services::testing::HttpOriginOf(svc->GameServerUrl()));
        auto reply = dev.Post("/dev/next-outcome", body.dump());
        ASSERT_NE(reply.status, 0);
        ASSERT_EQ(reply.status, 200) << reply.raw;
    }
    // A drawn frame of the state as it is, read back.
    Shot Draw() {
        front->Present(*eng);
        return Capture();
    }
    // Pixels of a canvas rectangle that differ between two shots of the same window.
    static int Differing(const Shot& a, const Shot& b, const engine::Rect& r) {
        int n = 0;
        for (float y = r.y + 1; y < r.y + r.h - 1; y += 2)
            for (float x = r.x + 1; x < r.x + r.w - 1; x += 2)
                n += a.At({x, y}).Near(b.At({x, y}), 24) ? 0 : 1;
        return n;
    }
    static int Samples(const engine::Rect& r) {
        return static_cast<int>(std::ceil((r.w - 2) / 2)) * static_cast<int>(std::ceil((r.h - 2) / 2));
    }

    engine::LogCapture log;
};

TEST_F(SlotRenderTest, FreeGameBarShowsTheCounterAndTheMultipliersOnTheirCells) {
    EnterSlot();
    auto* reels = SlotMachineController::Instance;
    ForceWildSeries(8);
    Tap("WebSocketManager.SentBet");
    // The first free game's post-roll has revealed both badges and marked the next game due.
    ASSERT_TRUE(Until([&] { return reels->freegCount == 1 && reels->waitingForNextFreeGame && !reels->isRolling; }, 60));
    ASSERT_TRUE(reels->WildMultiplyers2[4]->activeInHierarchy());
    ASSERT_TRUE(reels->WildMultiplyers3[10]->activeInHierarchy());
    Shot with = Draw();

    // The same frame without bar and badges: what differs is what they draw.
    reels->FreeGameBar->SetActive(false);
    reels->WildMultiplyers2[4]->SetActive(false);
    reels->WildMultiplyers3[10]->SetActive(false);
    Shot without = Draw();
    reels->FreeGameBar->SetActive(true);
    reels->WildMultiplyers2[4]->SetActive(true);
    reels->WildMultiplyers3[10]->SetActive(true);

    engine::Rect bar = reels->FreeGameBar->WorldRect();
    EXPECT_GT(Differing(with, without, bar), Samples(bar) / 2) << "the bar is drawn";
    for (int cell : {4, 10}) {
        engine::Rect badge = (cell == 4 ? reels->WildMultiplyers2[4] : reels->WildMultiplyers3[10])->WorldRect();
        EXPECT_GT(Differing(with, without, badge), Samples(badge) / 4) << "badge on cell " << cell;
    }
    // No badge elsewhere: the other cells of the grid are the same in both.
    for (int cell : {0, 5, 9, 11, 19}) {
        engine::Rect other = reels->WildMultiplyers2[static_cast<std::size_t>(cell)]->WorldRect();
        EXPECT_LT(Differing(with, without, other), Samples(other) / 10) << "cell " << cell;
    }
    // The counter and the series length in the bar's gold digits.
    EXPECT_EQ(reels->CurrentFreeGames->text, "1");
    EXPECT_EQ(reels->TotalFreeGame->text, "8");
    for (engine::Text* digits : {reels->CurrentFreeGames, reels->TotalFreeGame}) {
        engine::Rect r = digits->gameObject()->WorldRect();
        int gold = 0;
        for (float y = r.y; y < r.y + r.h; y += 1)
            for (float x = r.x; x < r.x + r.w; x += 1) {
                Rgba c = with.At({x, y});
                gold += c.r > 180 && c.g > 130 && c.b < 120 ? 1 : 0;
            }
        EXPECT_GT(gold, 20) << digits->text;
    }
}

TEST_F(SlotRenderTest, PaytablePagesAreDrawnOverTheSlotOneAtATime) {
    EnterSlot();
    Shot slot = Draw();
    Tap("PlaytableChanges.Open");
    ASSERT_TRUE(Shown("PlaytableChanges.PlayTable"));
    Shot symbols = Draw();
    Tap("PlaytableChanges.ChangeImages");
    ASSERT_TRUE(Shown("PlaytableChanges.FreeGames"));
    Shot freeGames = Draw();
    eng->input().QueueBack();
    Until([] { return false; }, 2.0 / 60);
    ASSERT_FALSE(Shown("PlaytableChanges.Panel"));
    Shot closed = Draw();

    engine::Rect page = Ref("PlaytableChanges.PlayTable")->WorldRect();
    const int samples = Samples(page);
    EXPECT_GT(Differing(slot, symbols, page), samples / 2) << "the symbols page covers the slot";
    EXPECT_GT(Differing(slot, freeGames, page), samples / 2) << "the free-games page covers the slot";
    EXPECT_GT(Differing(symbols, freeGames, page), samples / 10) << "two different pages";
    // The page's own purple, not the slot behind it, at a panel's centre; closed, the slot again.
    Rgba inside = symbols.At({page.x + page.w * 0.5f, page.y + page.h * 0.75f});
    EXPECT_GT(inside.b, inside.g) << inside;
    EXPECT_LT(Differing(slot, closed, page), samples / 4) << "back closed the pages";
}

// The error panel's text keeps clear of its warning sign, and the "insufficient balance"
// notice is drawn on a backdrop of its own.
TEST_F(SlotRenderTest, ErrorTextAndBalanceNoticeAreReadable) {
    EnterSlot();
    auto* m = WebSocketManager::Instance;
    services::testing::BackendClient game(services::testing::HttpOriginOf(svc->GameServerUrl()));
    auto reply = game.Post("/dev/error", nlohmann::json{{"message", "The game is resting for maintenance, please come "
                                                                    "back in a few minutes"}}.dump());
    ASSERT_EQ(reply.status, 200) << reply.raw;
    ASSERT_TRUE(Until([&] { return Shown("WebSocketManager.BadError"); }, 10));
    Shot worded = Draw();
    const std::string words = m->BadErrorText->text;
    m->BadErrorText->text = "";
    Shot plain = Draw();
    m->BadErrorText->text = words;
    engine::Rect panel = m->BadError->WorldRect();
    // The sign fills the panel's top third.
    engine::Rect sign{panel.x, panel.y, panel.w, panel.h / 3};
    // (A few samples may change with what animates behind the panel's rounded corners.)
    EXPECT_LT(Differing(worded, plain, sign), 8) << "the text is drawn over the sign";
    Tap("WebSocketManager.CloseErrorPanel");
    ASSERT_FALSE(Shown("WebSocketManager.BadError"));

    const std::string userId = eng->settings().GetString("UserId", "");
    services::testing::BackendClient backend(svc->BackendUrl());
    ASSERT_EQ(backend.Post("/dev/balance", nlohmann::json{{"userId", userId}, {"amount", 50}}.dump()).status, 200);
    ASSERT_EQ(game.Post("/dev/balance-update", "{}").status, 200);
    ASSERT_TRUE(Until([&] { return m->RemainingBalanceText == 50; }, 10));
    Shot before = Draw();
    Tap("WebSocketManager.SentBet");
    ASSERT_EQ(m->insufficientbalance->text, "insufficient balance");
    Shot notice = Draw();
    engine::Rect box = m->insufficientbalance->gameObject()->WorldRect();
    // Along the box's left and right ends, where no letter is, the backdrop differs from the reels.
    engine::Rect ends[] = {{box.x + 4, box.y + 8, 24, box.h - 16}, {box.x + box.w - 28, box.y + 8, 24, box.h - 16}};
    for (const engine::Rect& end : ends) EXPECT_GT(Differing(before, notice, end), Samples(end) / 2) << "no backdrop";
    ASSERT_TRUE(Until([&] { return m->insufficientbalance->text.empty(); }, 4));
    EXPECT_FALSE(m->insufficientbalance->gameObject()->activeSelf()) << "the backdrop goes with the text";
}

}  // namespace
