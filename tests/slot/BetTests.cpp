// Bets, the Spin button's checks and step, the paid-spin start, count-ups and selectors.
#include <functional>

#include "app/slot/TorvanAmountSelecter.h"
#include "app/ui/BotButtonSelector.h"
#include "slot/SlotFixture.h"

namespace {

// The bet manager on its own screen-less object, with no connection.
class BetTest : public SlotTest {
protected:
    // The base fixture must be ready first, as it supplies the engine. The address and the labels
    // are filled in before the single frame at the end, because the manager starts connecting on
    // its first frame and its methods write to these labels.
    void SetUp() override {
        SlotTest::SetUp();
        m = eng->CreateObject("Manager")->AddComponent<WebSocketManager>();
        m->gameServerUrl = "ws://127.0.0.1:9/ws";
        // Walks the addresses of the label fields, so each pointer in the manager receives its own
        // new text object.
        for (auto** label : {&m->betAmountText, &m->TopbetText, &m->QuickSelectAmount, &m->RemainingBalance,
                             &m->insufficientbalance, &m->WinAmount, &m->TotalWinAmount})
            *label = eng->CreateObject("Label")->AddComponent<engine::Text>();
        Frames(1);
    }
    int Bet() const { return m->BetAmount(); }
};

}  // namespace

// The bet is read before each step up, so the five reads cover indexes 0 to 4; 20C at index 2, for
// example, gives 80 * 20 * 4 = 6400. The fifth increase wraps to index 0, which is where the next
// group's first read must begin.
TEST_F(BetTest, TableHoldsEightyTimesGroupTimesStep) {
    const std::pair<const char*, int> groups[] = {{"1C", 1}, {"5C", 5}, {"10C", 10}, {"20C", 20}, {"50C", 50}};
    const int steps[] = {1, 2, 4, 6, 10};
    for (auto [group, factor] : groups) {
        m->SelectBetGroup(group);
        EXPECT_EQ(m->QuickSelectAmount->text, group);
        for (int step : steps) {
            EXPECT_EQ(Bet(), 80 * factor * step) << group;
            EXPECT_EQ(m->betAmountText->text, std::to_string(Bet()));
            EXPECT_EQ(m->TopbetText->text, std::to_string(Bet()));
            m->IncreaseBet();
        }
        EXPECT_EQ(m->currentIndex, 0) << "the step wraps";
    }
}

// Expected bets follow from the group's factor and the step at the resulting index: 20C lowered
// from index 3 to 2 is 80 * 20 * 4 = 6400, and the maximum is 80 * 50 * 10 = 40000.
TEST_F(BetTest, BetOperations) {
    struct Case {
        const char* name;
        const char* group;
        int index;
        void (WebSocketManager::*op)();
        const char* wantGroup;
        int wantBet;
    };
    const Case cases[] = {
        {"plus wraps to the first step", "1C", 4, &WebSocketManager::IncreaseBet, "1C", 80},
        {"minus wraps to the last step", "1C", 0, &WebSocketManager::DecreaseBet, "1C", 800},
        {"minus one step", "20C", 3, &WebSocketManager::DecreaseBet, "20C", 6400},
        {"max bet from any group", "5C", 1, &WebSocketManager::MaxBet, "50C", 40000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight to the fields, without SelectBetGroup, so the operation under test has
        // to refresh the label itself.
        m->currentGroup = c.group;
        m->currentIndex = c.index;
        // Through std::invoke: GCC 12's -fsanitize=vptr checks a wrong address after a
        // member-pointer call written inline in a loop (a false report under ./dev test asan).
        std::invoke(c.op, m);
        EXPECT_EQ(m->currentGroup, c.wantGroup);
        EXPECT_EQ(Bet(), c.wantBet);
        EXPECT_EQ(m->betAmountText->text, std::to_string(c.wantBet));
    }
}

TEST_F(BetTest, UnknownGroupWarnsAndKeepsTheBet) {
    m->SelectBetGroup("10C");
    m->IncreaseBet();
    m->SelectBetGroup("2C");
    EXPECT_TRUE(log.Contains("Bet group 2C does not exist."));
    // Still 10C at its second step: 80 * 10 * 2.
    EXPECT_EQ(Bet(), 1600);
}

TEST_F(BetTest, FreeGameSeriesLocksTheBetSilently) {
    auto* reels = Reels();
    reels->waitingForNextFreeGame = true;
    // Cleared after the reels exist, so the empty log at the end speaks for the three refused
    // calls alone.
    log.Clear();
    m->MaxBet();
    m->IncreaseBet();
    m->SelectBetGroup("5C");
    EXPECT_EQ(Bet(), 80);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BetTest, CountUpsShowWholeNumbersOverOneSecond) {
    m->StartRoutine(m->CountToAmount(250.9f, m->WinAmount, m->TotalWinAmount));
    // The total is written during StartRoutine, before a frame passes, and its fraction is
    // dropped.
    EXPECT_EQ(m->TotalWinAmount->text, "250");
    // The first step ran in StartRoutine, so 29 more frames at 60 per second make half a second:
    // half of 250.9 is 125.45, shown as 125.
    Frames(29);
    EXPECT_EQ(m->WinAmount->text, "125");
    Frames(40);
    EXPECT_EQ(m->WinAmount->text, "250");

    m->accumulatedFreeGameWin = 10;
    m->FreeGameSetAmountText(7.9f, m->WinAmount);
    // The series' sum grows at once, 10 + 7.9 cut to 17, while WinAmount counts up to this game's
    // own 7.
    EXPECT_EQ(m->accumulatedFreeGameWin, 17);
    EXPECT_EQ(m->TotalWinAmount->text, "17");
    Frames(70);
    EXPECT_EQ(m->WinAmount->text, "7");
}

TEST_F(SlotTest, SpinNeedsTheBalanceToCoverTheBet) {
    // One below the starting bet of 80.
    OpenSlot(R"({"data":{"userId":"U1","amount":79}})");
    m->SentBet();
    EXPECT_EQ(TextOf("WebSocketManager.insufficientbalance"), "insufficient balance");
    EXPECT_TRUE(m->stopmanyspins() && m->stopmanyServer());
    // The message stays for two seconds: it is still there at 1.9 and gone by 2.1.
    Seconds(1.9);
    EXPECT_EQ(TextOf("WebSocketManager.insufficientbalance"), "insufficient balance");
    Seconds(0.2);
    EXPECT_EQ(TextOf("WebSocketManager.insufficientbalance"), "");
    EXPECT_TRUE(server->Received().empty());

    // A balance equal to the bet is enough. The bet is taken at the press, so 0 shows before the
    // server has answered.
    Push(R"({"data":{"userId":"U1","amount":80}})");
    m->SentBet();
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "0");
    EXPECT_EQ(TextOf("WebSocketManager.serverMessages"), "✅ Start Spinning From Server");
    EXPECT_TRUE(m->isSendingSpinRequest() && m->waitingForServerResponse() && m->autoSpinLocked());
    EXPECT_FALSE(m->stopmanyspins() || m->stopmanyServer());
    EXPECT_EQ(m->spinsRemaining, -1) << "a press outside a series counts down too";
    ASSERT_TRUE(Until([&] { return server->Received().size() == 1; }));
}

TEST_F(SlotTest, SpinWhileTheReelsRollIsRefusedWithTheFlagsLogged) {
    OpenSlot();
    // Set by hand, so the roll flag alone causes the refusal; no bet is taken either.
    SlotMachineController::Instance->isRolling = true;
    m->SentBet();
    EXPECT_TRUE(log.Contains("⛔ SentBet ignored because -> ((need true)stopmanyspins=True,(need false)isRolling=True, "
                             "(need false)postRollProcessing=False, need true True"));
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "1000");
    Frames(5);
    EXPECT_TRUE(server->Received().empty());
}

TEST_F(SlotTest, SpinWhileAFreeGameWaitsPlaysItWithoutARequest) {
    OpenSlot(R"({"data":{"userId":"U1","amount":100}})");
    auto* reels = SlotMachineController::Instance;
    net::FreeGameData game;
    game.UniqueId = 9;
    game.Payout = 30;
    game.Grid = net::Grid(5, 4);
    reels->EnqueueFreeGame1(game);
    reels->waitingForNextFreeGame = true;

    // One short of the bet of 80, so the queued game must stay in the queue.
    m->RemainingBalanceText = 79;
    m->SentBet();
    EXPECT_EQ(reels->freeGameQueue1.size(), 1u) << "the balance check applies to free games too";

    m->RemainingBalanceText = 100;
    m->SentBet();
    EXPECT_TRUE(reels->freeGameQueue1.empty());
    EXPECT_TRUE(reels->isRolling);
    EXPECT_EQ(m->RemainingBalanceText, 100) << "a free game takes no bet";
    Frames(5);
    EXPECT_TRUE(server->Received().empty());
}

TEST_F(SlotTest, SelectorsHighlightTheTappedButtonOfTheirClass) {
    OpenSlot();
    auto& buttons = TorvanAmountSelecter::torvanButtons;
    ASSERT_EQ(buttons.size(), 5u);
    // The second round taps the button that is already selected, which must stay highlighted and
    // not toggle off.
    for (int tap = 0; tap < 2; ++tap) {
        buttons[2]->Tapped();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->image->sprite, i == 2 ? buttons[i]->blackSprite : buttons[i]->whiteSprite);
    }

    for (const auto& [language, picture] : {std::pair{"1", "bw"}, std::pair{"2", "b"}}) {
        // Stored before the button is created and tapped, since the setting decides which picture
        // a tap selects.
        eng->settings().SetString("Language", language);
        auto* o = eng->CreateObject("Bot");
        o->AddComponent<engine::Image>();
        auto* bot = o->AddComponent<BotButtonSelector>();
        bot->whiteSprite = "w", bot->blackSprite = "b", bot->BurmeseWhiteSprite = "bw", bot->BurmeseBlackSprite = "bb";
        Frames(1);
        bot->Tapped();
        EXPECT_EQ(bot->image->sprite, picture) << "Language " << language;
        eng->Destroy(o);
        Frames(1);
    }
    // Each button was destroyed and given a frame to go, so none may remain in the list shared by
    // the class.
    EXPECT_TRUE(BotButtonSelector::botallButtons.empty());
}
