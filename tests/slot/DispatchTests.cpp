// Server messages: which kind a text is, and what each kind changes.
#include <vector>

#include "slot/SlotFixture.h"

namespace {

// Five inner arrays of four are the reels, top to bottom. The cells count from one and are stored
// less one, so the first 1 is read back as 0 and the 8 at the end of the second reel as 7.
const std::string grid5x4 = "[[1,2,3,4],[5,6,7,8],[9,10,11,12],[13,1,2,3],[4,5,6,7]]";

// The extra text is spliced in raw after the payout, so it must bring its own leading comma. The
// amount 2000.9 has a fraction on purpose: the balance number keeps 2000, while the stored setting
// keeps 2000.9.
std::string SpinResult(const std::string& extra = R"(,"freeGames":0)", const std::string& grid = grid5x4) {
    return R"({"unique":7,"grid":)" + grid + R"(,"payout":12.5)" + extra +
           R"(,"userData":{"userId":"U1","amount":2000.9}})";
}

// Gives one bare object without a comma; the caller joins several and adds the brackets.
// std::to_string writes a float with six decimals, so 4.75 goes out as 4.750000.
std::string FreeGrid(int unique, float payout) {
    return R"({"unique":)" + std::to_string(unique) + R"(,"grid":)" + grid5x4 + R"(,"payout":)" +
           std::to_string(payout) + R"(,"rate":2,"symbolMatches":{"3":{"count":3,"rowCount":3}},"multiplierNumbers":[2,3]})";
}

}  // namespace

struct Malformed {
    const char* name;
    std::string text;
    // A part of the expected log line, not the whole. Its wording also decides whether the loop
    // looks for an exception line.
    const char* logged;
};

TEST_F(SlotTest, MalformedMessagesAreLoggedAndDroppedAndTheClientRunsOn) {
    OpenSlot();
    const Malformed cases[] = {
        {"not json", "hello", "⚠️ Could not parse message as spin result: hello"},
        {"balance with a top-level number", R"({"data":{"amount":5},"n":1})", "⚠️ Could not parse message as spin result: "},
        {"balance value not an object", R"({"data":7})", "⚠️ Could not parse message as spin result: "},
        {"ragged grid", SpinResult(R"(,"freeGames":0)", "[[1,2,3,4],[1,2,3],[1,2,3,4],[1,2,3,4],[1,2,3,4]]"),
         "⚠️ Could not parse message as spin result: "},
        {"empty grid", SpinResult(R"(,"freeGames":0)", "[]"), "⚠️ Could not parse message as spin result: "},
        {"grid of numbers", SpinResult(R"(,"freeGames":0)", "5"), "⚠️ Could not parse message as spin result: "},
        {"empty object", "{}", "⚠️ Unknown message structure: {}"},
    };
    // One spin stays out for all the cases. The press takes the bet of 80 off 1000, so 920 and the
    // waiting flag are the state that every bad message must leave as it is.
    m->SentBet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a line logged for an earlier case could satisfy the check for this one.
        log.Clear();
        Push(c.text);
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        // The empty object is valid JSON of no known kind, so it is reported without an exception;
        // the other cases fail while being read.
        if (std::string(c.logged).find("Could not parse") != std::string::npos) {
            EXPECT_TRUE(log.Contains("Exception: "));
        }
        EXPECT_EQ(m->RemainingBalanceText, 920);
        EXPECT_TRUE(m->waitingForServerResponse()) << "only the watchdog ends a spin whose answer failed";
    }
    // Still connected and still serving.
    Push(R"({"data":{"userId":"U1","amount":300}})");
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "300");
}

TEST_F(SlotTest, ErrorKeysWinOverGridAndInsufficientBalanceInAnyCaseRefreshesTheBalance) {
    OpenSlot();
    // Sets the number apart from the label, which still shows 1000. Whether an error refreshes the
    // label can then be seen: it stays at 1000 after the first error and becomes 640 after the
    // second.
    m->RemainingBalanceText = 640;
    // With no error text in the message, the status alone marks it as an error, and the log falls
    // back to "Unknown error".
    Push(R"({"status":500,"grid":[[1,2,3,4]]})");
    EXPECT_TRUE(log.Contains("❌ Server error: Unknown error"));
    EXPECT_TRUE(m->LatestMatrix.Empty()) << "an error report's grid is never read";
    EXPECT_TRUE(m->BadError->activeSelf());
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "1000");

    Push(R"({"error":"INSUFFICIENT balance","grid":[[1,2,3,4]]})");
    EXPECT_EQ(TextOf("WebSocketManager.BadErrorText"), "INSUFFICIENT balance");
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "640");
    EXPECT_TRUE(log.Contains("💵 Balance remains: 640"));
    EXPECT_TRUE(m->LatestMatrix.Empty());
}

// The server refuses the spin it was sent and may say nothing more: the bet taken off the
// shown balance at the press goes back on, whatever the refusal says. A balance report
// still sets the exact number, before the refusal or after it.
TEST_F(SlotTest, RefusedSpinPutsItsBetBackOnTheShownBalance) {
    OpenSlot();
    struct Case {
        const char* name;
        std::vector<std::string> answers;  // in the order the server sends them
        // Compared with both the label and the number behind it, which must agree once the answers
        // are in.
        const char* shown;
    };
    // 640 can be told from both 920 and 1000. In the case where the report comes before the
    // refusal, adding the bet again would give 720, so the report must also settle the bet that is
    // out.
    const std::string booked640 = R"({"data":{"userId":"U1","amount":640}})";
    const std::vector<Case> cases{
        {"insufficient balance", {R"({"error":"Insufficient balance"})"}, "1000"},
        {"another refusal", {R"({"error":"Room closed"})"}, "1000"},
        {"a refusal without a text", {R"({"status":500})"}, "1000"},
        {"the booked balance after the refusal", {R"({"error":"Insufficient balance"})", booked640}, "640"},
        {"the booked balance before the refusal", {booked640, R"({"error":"Room closed"})"}, "640"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from 1000, since the one before may have ended at 640. The
        // fraction of 1000.75 is cut off.
        Push(balance1000);
        const std::size_t sent = server->Received().size();
        ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
        // The answers may go out once the server holds the request; otherwise a refusal could
        // arrive before the spin it refuses.
        ASSERT_TRUE(Until([&] { return server->Received().size() == sent + 1; }));
        EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "920") << "the bet is off while the spin is out";
        for (const std::string& answer : c.answers) Push(answer);
        EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), c.shown);
        EXPECT_EQ(std::to_string(m->RemainingBalanceText), c.shown);
        // The refusal must bring the gate back to Idle, or the tap in the next case would send
        // nothing.
        EXPECT_TRUE(m->gate.CanSpin());
    }
    // The next spin takes its bet from the number the player sees.
    const std::size_t sent = server->Received().size();
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    ASSERT_TRUE(Until([&] { return server->Received().size() == sent + 1; }));
    // The last case ended at 640, so a bet of 80 leaves 560.
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "560");
}

TEST_F(SlotTest, SpinResultStoresGridMatchesAndBalanceThenReleasesTheFlags) {
    OpenSlot();
    m->SentBet();
    // The second reel has five cells. The surplus 9 is dropped and the grid stays at four rows,
    // whereas a reel with too few cells makes the whole message fail.
    Push(SpinResult(R"(,"freeGames":0)", "[[1,2,3,4],[5,6,7,8,9],[1,2,3,4],[1,2,3,4],[1,2,3,4]]"));
    ASSERT_EQ(m->LatestMatrix.Reels(), 5);
    ASSERT_EQ(m->LatestMatrix.Rows(), 4);
    EXPECT_EQ(m->LatestMatrix(0, 0), 0);
    EXPECT_EQ(m->LatestMatrix(1, 3), 7);
    // The message carries no symbol matches, and their absence is not an error: the stored set is
    // simply empty.
    EXPECT_TRUE(m->CurrentSymbolMatches.empty());
    EXPECT_FLOAT_EQ(m->winamount, 12.5f);
    EXPECT_FLOAT_EQ(m->Bigwinamount, 12.5f);
    EXPECT_EQ(m->RemainingBalanceText, 2000);
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "920") << "the reels show the new balance when they stop";
    EXPECT_TRUE(log.Contains("💰 Payout: 12.5, 🎁 FreeGames: 0"));
    EXPECT_TRUE(log.Contains("📊 Rotated Matrix Data:"));
    EXPECT_TRUE(log.Contains("🎰 Spinning triggered from server data!"));
    // Together these flags describe the Rolling phase: the answer is in, so nothing is waiting or
    // locked, but the spin is not over until the reels have stopped.
    EXPECT_TRUE(m->stopmanyspins() && m->stopmanyServer());
    EXPECT_FALSE(m->waitingForServerResponse() || m->isSendingSpinRequest() || m->autoSpinLocked());
    // This line may come some frames after the message was handled, so it is awaited and not
    // checked at once.
    ASSERT_TRUE(Until([&] { return log.Contains("✅ Got server response for spin"); }));
}

TEST_F(SlotTest, SpinResultWithoutUserDataKeepsWhatWasSetBeforeTheFailure) {
    OpenSlot();
    m->SentBet();
    Push(R"({"grid":[[1,2,3,4],[1,2,3,4],[1,2,3,4],[1,2,3,4],[1,2,3,4]],"payout":3,"symbolMatches":{"1":{"count":5,"rowCount":5}}})");
    EXPECT_TRUE(log.Contains("Exception: "));
    // Matches and grid are stored before the user data is read, and the failure does not roll them
    // back. Balance and gate come later in the handling, so they still show the spin as pending.
    EXPECT_EQ(m->CurrentSymbolMatches.count("1"), 1u);
    EXPECT_EQ(m->LatestMatrix.Reels(), 5);
    EXPECT_EQ(m->RemainingBalanceText, 920);
    EXPECT_TRUE(m->waitingForServerResponse());
    EXPECT_FALSE(log.Contains("🎰 Spinning triggered from server data!"));
}

TEST_F(SlotTest, FreeGameResultQueuesInServerOrderStartsASeriesThenTheReelsThenReleases) {
    OpenSlot();
    auto* reels = SlotMachineController::Instance;
    m->SentBet();
    // Each grid is written with a comma before it, and substr(1) cuts the first one off to leave a
    // valid array body.
    std::string grids = "," + FreeGrid(101, 4.75f) + "," + FreeGrid(102, 8);
    Push(SpinResult(R"(,"freeGames":2,"freeGrids":[)" + grids.substr(1) + "]"));

    // The payout of 12.5 is kept as a whole number, 12. The wins of the queued games, 4.75 and 8,
    // are not added at this point.
    EXPECT_EQ(eng->settings().GetInt("freegamewin", -1), 12);
    EXPECT_FLOAT_EQ(eng->settings().GetFloat("rmb", -1), 2000.9f);
    EXPECT_EQ(m->RemainingBalanceText, 2000) << "no series was under way before this result";
    EXPECT_EQ(m->accumulatedFreeGameWin, 12);
    EXPECT_TRUE(reels->enteringFreeGames);
    ASSERT_EQ(reels->freeGameQueue1.size(), 2u);
    EXPECT_EQ(reels->freeGameQueue1[0].UniqueId, 101);
    EXPECT_EQ(reels->freeGameQueue1[1].UniqueId, 102);
    EXPECT_EQ(reels->freeGameQueue1[0].Grid(0, 0), 0);
    EXPECT_EQ(reels->freeGameQueue1[0].SymbolMatches->count("3"), 1u) << "lower-case symbolMatches reads the same";
    // The series runs without one of the player's auto-spin modes; the two passes come from the
    // two queued games.
    EXPECT_EQ(m->autoSpinMode, WebSocketManager::AutoSpinMode::None);
    EXPECT_EQ(m->spinsRemaining, 2);
    EXPECT_TRUE(m->HTM->isToggled);
    EXPECT_TRUE(m->stopmanyspins() && m->stopmanyServer());

    std::string all = log.All();
    // Order is checked by position in one copy of the log. A text that is missing gives npos, the
    // largest position, so it fails as the left side of a comparison.
    auto at = [&](const std::string& s) { return all.find(s); };
    ASSERT_NE(at("🎁 Free Spin ID: 101, Payout: 4.75, Rate: 2"), std::string::npos);
    EXPECT_LT(at("🎁 Free Spin ID: 101"), at("🎁 Free Spin ID: 102"));
    EXPECT_LT(at("🎁 Free Spin ID: 102"), at("🎁 Starting 2 Free Games Automatically!"));
    EXPECT_LT(at("🎁 Starting 2 Free Games Automatically!"), at("🎰 Spinning triggered from server data!"));
    EXPECT_EQ(all.find("[WARN] True\n"), std::string::npos) << "no stray debugging line";

    // A further result while the series is queued leaves the balance number alone.
    Push(SpinResult());
    EXPECT_EQ(m->RemainingBalanceText, 2000);
}

TEST_F(SlotTest, FreeGamesWithoutGridsAreRecordedButNothingIsQueued) {
    OpenSlot();
    // No bet was sent here: a result nobody waited for is still handled in full.
    Push(SpinResult(R"(,"freeGames":8)"));
    EXPECT_EQ(eng->settings().GetInt("freegamewin", -1), 12);
    EXPECT_FLOAT_EQ(eng->settings().GetFloat("rmb", -1), 2000.9f);
    EXPECT_TRUE(SlotMachineController::Instance->enteringFreeGames);
    EXPECT_TRUE(SlotMachineController::Instance->freeGameQueue1.empty());
    EXPECT_FALSE(log.Contains("Free Games Automatically"));
    EXPECT_FALSE(m->autoSpinRoutine);
}

TEST_F(SlotTest, InfiniteAutoSpinQueuesFreeGamesWithoutStartingOrCounting) {
    OpenSlot();
    m->StartAutoSpin(-1);
    // Waits until the endless series has a request out, so the result below answers a real spin.
    ASSERT_TRUE(Until([&] { return server->Received().size() == 1; }));
    Push(SpinResult(R"(,"freeGames":1,"freeGrids":[)" + FreeGrid(5, 1) + "]"));
    EXPECT_EQ(SlotMachineController::Instance->freeGameQueue1.size(), 1u);
    EXPECT_EQ(m->spinsRemaining, 0);
    EXPECT_FALSE(log.Contains("Free Games Automatically"));

    // A counted series takes the free games on top of its spins.
    m->StartAutoSpin(10);
    // Set by hand so that the sum does not depend on how far the series has run: 4 spins left plus
    // 3 free games make 7.
    m->spinsRemaining = 4;
    Push(SpinResult(R"(,"freeGames":3,"freeGrids":[)" + FreeGrid(6, 1) + "," + FreeGrid(7, 1) + "," + FreeGrid(8, 1) + "]"));
    EXPECT_EQ(m->spinsRemaining, 7);
}

// Values outside the symbol range keep the two-character alignment rule: wider numbers are
// written whole, followed by one blank.
TEST(SlotMatrixLog, WideAndNegativeCellsKeepTheirDigits) {
    // Three reels by two rows, indexed reel first. Printing goes row by row, so the first printed
    // line takes its cells from grid(0, 0), grid(1, 0) and grid(2, 0).
    net::Grid grid(3, 2);
    grid(0, 0) = 100, grid(1, 0) = -10, grid(2, 0) = 9;
    grid(0, 1) = -1, grid(1, 1) = 99, grid(2, 1) = 123456;
    engine::LogCapture log;
    WebSocketManager::PrintMatrixRotated(grid);
    // The whole matrix is a single log entry with line breaks inside it.
    ASSERT_EQ(log.Lines().size(), 1u);
    // The 9 is padded to two characters, hence the two blanks before it; 100 and -10 are already
    // wider and get no padding.
    EXPECT_EQ(log.Lines()[0].text, "📊 Rotated Matrix Data:\n100 -10  9\n-1 99 123456\n");
}

// A free-game count the grids do not back: the automatic series counts only the games
// queued, so it never plays paid spins in their place.
TEST_F(SlotTest, AutomaticSeriesCountsOnlyTheFreeGamesActuallyQueued) {
    OpenSlot();
    m->SentBet();
    // The paid request must be counted before the wait below, so that any later one stands out.
    ASSERT_TRUE(Until([&] { return server->Received().size() == 1; }));
    Push(SpinResult(R"(,"freeGames":1000000,"freeGrids":[])"));
    EXPECT_FALSE(m->autoSpinRoutine);
    EXPECT_FALSE(log.Contains("Free Games Automatically"));
    // 1200 frames at the fixed step, time in which an automatic series would have sent further
    // spins.
    Seconds(20);
    EXPECT_EQ(server->Received().size(), 1u) << "paid spins were sent by themselves";

    // Without a running series (a counted one ended before), the queued game starts a series
    // of its own of exactly one pass.
    m->autoSpinMode = WebSocketManager::AutoSpinMode::Count10;
    m->spinsRemaining = 4;
    Push(SpinResult(R"(,"freeGames":1000000,"freeGrids":[)" + FreeGrid(6, 1) + "]"));
    EXPECT_EQ(m->spinsRemaining, 1);
    EXPECT_TRUE(m->autoSpinRoutine);
    EXPECT_TRUE(log.Contains("🎁 Starting 1 Free Games Automatically!"));
}

// Balances above 2^24 keep every whole unit: in a balance update, a spin result, and the
// balance shown when a free-game series ends.
TEST_F(SlotTest, BalancesAbove2To24KeepEveryWholeUnit) {
    OpenSlot();
    // 2^24 + 1 is the first whole number a float cannot hold; passing through one would turn it
    // into 16777216.
    Push(R"({"data":{"userId":"U1","amount":16777217}})");
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "16777217");
    EXPECT_EQ(m->RemainingBalanceText, 16777217);
    EXPECT_TRUE(log.Contains("🔄 Balance updated: 16777217"));

    m->SentBet();
    // Written out because SpinResult has a fixed amount. 33554433.75 must be cut to 33554433; a
    // float has steps of 4 in this range and would give 33554432.
    Push(R"({"unique":7,"grid":)" + grid5x4 + R"(,"payout":0,"freeGames":1,"freeGrids":[)" + FreeGrid(8, 0) +
         R"(],"userData":{"userId":"U1","amount":33554433.75}})");
    EXPECT_EQ(m->RemainingBalanceText, 33554433);
    // The series plays itself; a second after its pop-up the awarding spin's balance shows.
    ASSERT_TRUE(Until([&] { return m->FreeGameTotalWin->activeSelf(); }, 60));
    ASSERT_TRUE(Until([&] { return TextOf("WebSocketManager.RemainingBalance") == "33554433"; }, 3)) << TextOf("WebSocketManager.RemainingBalance");
}

TEST_F(SlotTest, ServerTextsCannotForgeLogLinesAndAreCapped) {
    OpenSlot();
    // Shaped like a line of the log itself. Found right after a line break, it would pass for a
    // genuine entry.
    const std::string forged = "[ERROR] forged by the server";
    // The second text holds a backslash and an n, not a line break. The break appears when the
    // JSON is decoded, so escaping the raw message alone would not be enough; the error text needs
    // it too.
    const std::string cases[] = {
        "hello\n" + forged,                                  // the raw message itself
        R"({"error":"no\n)" + forged + R"("})",              // the error text read from it
        R"({"error":"bell\u0007 and escape\u001b[31m red"})",
        "{\"a\":1}\r" + forged,
    };
    for (const std::string& text : cases) Push(text);
    std::string all = log.All();
    EXPECT_EQ(all.find("\n" + forged), std::string::npos) << all;
    EXPECT_NE(all.find("\\n" + forged), std::string::npos) << all;
    EXPECT_NE(all.find("\\r" + forged), std::string::npos) << all;
    EXPECT_NE(all.find("bell\\x07 and escape\\x1b[31m red"), std::string::npos) << all;

    // A huge message is logged, but not whole.
    log.Clear();
    // 200 * 1024 letters plus 14 characters of JSON around them make 204814 bytes, the length
    // expected in the cut mark below.
    Push(R"({"unknown":")" + std::string(200 * 1024, 'x') + R"("})");
    ASSERT_TRUE(log.Contains("⚠️ Unknown message structure: ")) << log.All().substr(0, 300);
    // Checks every line, because the same text is logged as the received message and again as the
    // unknown structure. The limit leaves room for the prefix and the cut mark.
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 17u * 1024) << line.text.substr(0, 80);
    EXPECT_TRUE(log.Contains("...(204814 bytes)")) << "the cut says how long the value was";
}
