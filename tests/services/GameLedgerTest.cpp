// The ledger writer's group commit: answers only after the batch is durable, one failing task
// costs only itself, a failed commit fails every task of its batch, and pipelined spins from
// many connections leave the ledger equal to the balances in both commit modes.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "BackendTestUtil.h"
#include "GameServerFixture.h"
#include "services/game/LedgerWriter.h"

namespace services {
namespace {

// Gives each test a writer's database with one small table, tasks that can succeed, throw or break
// the commit, and a gate that holds the writer while a test queues more tasks.
class LedgerWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing::FreshDir("ledger");
        db = std::make_unique<ServiceDb>(dir + "/casino.db");
        std::lock_guard lock(db->Mutex());
        // The deferred reference lets the insert of a note with an unknown parent succeed and
        // makes the COMMIT fail instead, which is how a test provokes a failed commit.
        db->Exec("CREATE TABLE notes(id INTEGER PRIMARY KEY, parent INTEGER REFERENCES notes(id) "
                 "DEFERRABLE INITIALLY DEFERRED)");
    }
    void TearDown() override {
        // The connection closes before its files are deleted.
        db.reset();
        std::filesystem::remove_all(dir);
    }

    // A task that writes note `id` (with a parent that may not exist) and reports the outcome.
    LedgerTask Note(int id, std::promise<bool>& outcome, int parent = 0, bool fail = false) {
        // The first callable does the write and returns the answer to give after the commit; the
        // second reports failure. Just one of the two may run, since a promise takes a single
        // value. The promise is held by reference and must outlive the task.
        return {[this, id, parent, fail, &outcome]() -> std::function<void()> {
                    SqlStatement insert(db->Statements(), "INSERT INTO notes(id, parent) VALUES(?, ?)");
                    insert.Bind(1, id);
                    // Parent 0 is stored as NULL, which the foreign key accepts.
                    parent ? insert.Bind(2, parent) : insert.BindNull(2);
                    insert.Run();
                    // Thrown after the insert has run, so the writer has to undo a row already
                    // written and not merely skip the task.
                    if (fail) throw std::runtime_error("refused");
                    return [&outcome] { outcome.set_value(true); };
                },
                [&outcome] { outcome.set_value(false); }};
    }

    // Holds the writer inside its current batch until released, so later tasks share a batch.
    void HoldWriter(LedgerWriter& writer) {
        std::promise<void> entered;
        writer.Submit({[this, &entered]() -> std::function<void()> {
                           entered.set_value();
                           std::unique_lock lock(gateMutex);
                           gate.wait(lock, [this] { return open; });
                           return [] {};
                       },
                       [] {}});
        // Returns only when the writer is inside the gate task; whatever is submitted from now on
        // has to queue up behind it.
        entered.get_future().wait();
    }
    void ReleaseWriter() {
        std::lock_guard lock(gateMutex);
        // The gate stays open afterwards. A test that wants to hold the writer again must first
        // set open back to false, or the next gate task runs straight through.
        open = true;
        gate.notify_all();
    }

    // Read through a second connection: only what is committed is seen there.
    std::int64_t CommittedNotes() {
        ServiceDb other(dir + "/casino.db");
        SqlStatement count(other.Handle(), "SELECT COUNT(*) FROM notes");
        count.Step();
        return count.Int64(0);
    }

    std::string dir;
    std::unique_ptr<ServiceDb> db;
    std::mutex gateMutex;
    std::condition_variable gate;
    bool open = false;
};

TEST_F(LedgerWriterTest, AnswersOnlyOnceTheBatchIsCommitted) {
    LedgerWriter writer(*db);
    constexpr int kTasks = 200;
    std::atomic<int> seenBeforeAnswer{0};
    std::atomic<int> answered{0};
    std::vector<std::thread> submitters;
    for (int t = 0; t < 4; ++t) {
        submitters.emplace_back([&, t] {
            for (int i = 0; i < kTasks / 4; ++i) {
                // Ids must not clash between threads: thread 0 writes 1 to 50, thread 1 writes
                // 1001 to 1050, and so on up to 3050.
                int id = t * 1000 + i + 1;
                writer.Submit({[this, id, &seenBeforeAnswer, &answered]() -> std::function<void()> {
                                   SqlStatement(db->Statements(), "INSERT INTO notes(id) VALUES(?)").Bind(1, id).Run();
                                   return [this, id, &seenBeforeAnswer, &answered] {
                                       // The answer looks for its own row through a separate
                                       // connection, which sees committed data only. An answer
                                       // given before the commit would not find the row and would
                                       // leave seenBeforeAnswer below 200.
                                       ServiceDb other(dir + "/casino.db");
                                       SqlStatement row(other.Handle(), "SELECT 1 FROM notes WHERE id = ?");
                                       row.Bind(1, id);
                                       if (row.Step()) ++seenBeforeAnswer;
                                       ++answered;
                                   };
                               },
                               [] {}});
            }
        });
    }
    // All submitting has to end before Stop, because a stopped writer fails new tasks.
    for (std::thread& thread : submitters) thread.join();
    // The counters are read right after this, so Stop must not return before the queued tasks have
    // been answered.
    writer.Stop();
    EXPECT_EQ(answered, kTasks);
    EXPECT_EQ(seenBeforeAnswer, kTasks);
    EXPECT_EQ(CommittedNotes(), kTasks);
}

TEST_F(LedgerWriterTest, FailingTaskCostsOnlyItselfAndFailedCommitCostsTheBatch) {
    LedgerWriter writer(*db);
    std::promise<bool> first, refused, third;
    HoldWriter(writer);
    writer.Submit(Note(1, first));
    writer.Submit(Note(2, refused, 0, true));
    writer.Submit(Note(3, third));
    ReleaseWriter();
    EXPECT_TRUE(first.get_future().get());
    EXPECT_FALSE(refused.get_future().get());
    EXPECT_TRUE(third.get_future().get());
    // Notes 1 and 3 stay; note 2 was inserted and taken back.
    EXPECT_EQ(CommittedNotes(), 2);

    // A dangling parent is only found at COMMIT: nothing of that batch may be kept or answered.
    open = false;
    std::promise<bool> fine, dangling;
    HoldWriter(writer);
    writer.Submit(Note(10, fine));
    // No note 999 exists. The insert itself passes, then the commit fails and takes the faultless
    // note 10 down with it, so the count below stays at 2.
    writer.Submit(Note(11, dangling, 999));
    ReleaseWriter();
    EXPECT_FALSE(fine.get_future().get());
    EXPECT_FALSE(dangling.get_future().get());
    EXPECT_EQ(CommittedNotes(), 2);

    writer.Stop();
    std::promise<bool> late;
    writer.Submit(Note(20, late));
    EXPECT_FALSE(late.get_future().get()) << "a stopped writer fails new tasks at once";
}

// Runs the game server tests written with TEST_P once for each commit mode.
class GameLedgerTest : public GameServerTest, public ::testing::WithParamInterface<LedgerCommit> {};

// Several connections each send their spins without waiting for answers; every answer comes
// in order, each balance follows from the one before, and the ledger adds up to the balances.
TEST_P(GameLedgerTest, PipelinedSpinsKeepLedgerAndBalancesEqual) {
    constexpr int kUsers = 6;
    constexpr int kSpins = 40;
    // In cents. Forty spins at 8000 cents cost at most 320000, so no player can run out of money,
    // even without a single win.
    constexpr long long kStart = 10000000;
    for (int u = 2; u <= kUsers; ++u) AddUser("U" + std::to_string(u), kStart);
    { std::lock_guard lock(db->Mutex()); db->Exec("UPDATE users SET balance_cents = 10000000"); }
    options.commit = GetParam();
    StartServer();
    std::vector<std::future<std::string>> players;
    for (int u = 1; u <= kUsers; ++u) {
        // A thread for each player makes the connections compete for the ledger. The thread
        // returns a description of the first mismatch, or an empty string when all is well, and
        // the main thread checks it.
        players.push_back(std::async(std::launch::async, [this, u]() -> std::string {
            std::string user = "U" + std::to_string(u);
            auto client = Open(user);
            for (int i = 0; i < kSpins; ++i) client->Send(Json{{"event", "spin"}, {"bet", 80}}.dump());
            long long balance = kStart;
            for (int i = 0; i < kSpins; ++i) {
                Json result = Json::parse(client->Read().value_or("{}"));
                if (!result.contains("userData")) return user + ": " + result.dump();
                // Amounts arrive as decimal doubles; rounding to whole cents keeps the comparison
                // below exact.
                long long won = std::llround((result["payout"].get<double>() + result["totalFreePayout"].get<double>()) * 100);
                long long reported = std::llround(result["userData"]["amount"].get<double>() * 100);
                // A bet of 80 is 8000 cents. From 10000000, a spin that wins 12000 must report
                // 10004000, and that becomes the start for the next answer. An answer lost or out
                // of order breaks the chain.
                if (reported != balance - 8000 + won) return user + ": balance out of order at spin " + std::to_string(i);
                balance = reported;
            }
            if (balance != Balance(user)) return user + ": stored balance differs";
            return {};
        }));
    }
    for (auto& player : players) EXPECT_EQ(player.get(), "");
    EXPECT_EQ(SpinRows(), kUsers * kSpins);
    std::lock_guard lock(db->Mutex());
    // Counts the users whose balance is not the start less their net loss. Without COALESCE a user
    // with no spins would get a NULL sum, the comparison would be NULL too, and a wrong balance
    // would go uncounted.
    SqlStatement ledger(db->Handle(),
                        "SELECT COUNT(*) FROM users u WHERE balance_cents != 10000000 - "
                        "(SELECT COALESCE(SUM(bet_cents - paid_win_cents - free_win_cents), 0) FROM spins WHERE user_id = u.id)");
    ASSERT_TRUE(ledger.Step());
    EXPECT_EQ(ledger.Int64(0), 0);
}

INSTANTIATE_TEST_SUITE_P(CommitModes, GameLedgerTest, ::testing::Values(LedgerCommit::Batched, LedgerCommit::PerSpin),
                         [](const auto& info) { return info.param == LedgerCommit::Batched ? "Batched" : "PerSpin"; });

}  // namespace
}  // namespace services
