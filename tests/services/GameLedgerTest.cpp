// The ledger writer's group commit: spins are handed back only after their batch is durable, a
// spin that cannot be booked costs only itself, and spins from many connections leave the
// ledger equal to the balances in both commit modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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
#include "services/game/SlotMaths.h"
#include "services/game/SpinLedger.h"

namespace services {
namespace {

class LedgerWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing::FreshDir("ledger");
        db = std::make_unique<ServiceDb>(dir + "/casino.db");
        ledger = std::make_unique<SpinLedger>(*db);
        std::lock_guard lock(db->Mutex());
        for (const char* id : {"A", "B", "REFUSED", "DANGLING"}) {
            SqlStatement(db->Handle(), "INSERT INTO users(id, username, token_hash, balance_cents) VALUES(?, ?, ?, 100000)")
                .Bind(1, id).Bind(2, id).Bind(3, std::string("hash-") + id).Run();
        }
        // One spin refused at its insert, one whose dangling reference is found only at COMMIT.
        db->Exec("CREATE TRIGGER refuse BEFORE INSERT ON spins WHEN NEW.user_id = 'REFUSED' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        db->Exec("CREATE TABLE notes(id INTEGER PRIMARY KEY, parent INTEGER REFERENCES notes(id) "
                 "DEFERRABLE INITIALLY DEFERRED)");
        db->Exec("CREATE TRIGGER dangle AFTER INSERT ON spins WHEN NEW.user_id = 'DANGLING' "
                 "BEGIN INSERT INTO notes(parent) VALUES(999); END");
    }
    void TearDown() override {
        ledger.reset();
        db.reset();
        std::filesystem::remove_all(dir);
    }

    // A spin of 10 for `user`, drawn by the maths; `outcome` learns whether it was kept.
    std::unique_ptr<LedgerSpin> Spin(const std::string& user, std::function<void(LedgerSpin&)> booked) {
        auto spin = std::make_unique<LedgerSpin>();
        SpinLedger::Prepare(spin->booking, user, 10, maths.Spin());
        spin->booked = std::move(booked);
        return spin;
    }

    // Read through a second connection: only what is committed is seen there.
    std::int64_t Committed(const std::string& sql) {
        ServiceDb other(dir + "/casino.db");
        SqlStatement count(other.Handle(), sql);
        count.Step();
        return count.Int64(0);
    }

    std::string dir;
    std::unique_ptr<ServiceDb> db;
    std::unique_ptr<SpinLedger> ledger;
    SlotMaths maths{3};
};

TEST_F(LedgerWriterTest, HandsBackOnlyOnceTheBatchIsCommitted) {
    LedgerWriter writer(*db, *ledger);
    constexpr int kSpins = 200;
    std::atomic<int> seenBeforeAnswer{0}, answered{0};
    std::vector<std::unique_ptr<LedgerSpin>> spins;
    for (int i = 0; i < kSpins; ++i) {
        spins.push_back(Spin(i % 2 ? "A" : "B", [&](LedgerSpin& spin) {
            ServiceDb other(dir + "/casino.db");
            SqlStatement row(other.Handle(), "SELECT balance_after_cents FROM spins WHERE id = ?");
            row.Bind(1, static_cast<std::int64_t>(spin.booking.spin.spinId));
            if (!spin.failed && row.Step() && row.Int64(0) == spin.booking.spin.balanceCents) ++seenBeforeAnswer;
            ++answered;
        }));
    }
    std::vector<std::thread> submitters;
    for (int t = 0; t < 4; ++t) {
        submitters.emplace_back([&, t] {
            for (int i = t; i < kSpins; i += 4) writer.Submit(spins[static_cast<std::size_t>(i)].get());
        });
    }
    for (std::thread& thread : submitters) thread.join();
    writer.Stop();
    EXPECT_EQ(answered, kSpins);
    EXPECT_EQ(seenBeforeAnswer, kSpins);
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM spins"), kSpins);
}

// Spins that cannot be booked, at their own statements or only at COMMIT, cost only
// themselves: the batch they shared is booked again spin by spin.
TEST_F(LedgerWriterTest, SpinThatCannotBeBookedCostsOnlyItself) {
    LedgerWriter writer(*db, *ledger);
    std::vector<std::pair<std::string, bool>> outcomes;
    std::mutex outcomesMutex;
    auto record = [&](LedgerSpin& spin) {
        std::lock_guard lock(outcomesMutex);
        outcomes.emplace_back(spin.booking.spin.userId, !spin.failed && spin.booking.status == BookingStatus::Settled);
    };
    std::vector<std::unique_ptr<LedgerSpin>> spins;
    for (const char* user : {"A", "REFUSED", "B", "DANGLING", "A"}) spins.push_back(Spin(user, record));
    std::vector<std::thread> callers;
    {
        // Held, so that the spins queue up behind the first and share a batch. Each comes from
        // a thread of its own, as from connections: the first may commit on its caller.
        std::lock_guard hold(db->Mutex());
        for (auto& spin : spins) {
            callers.emplace_back([&writer, one = spin.get()] { writer.Submit(one); });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    for (auto& caller : callers) caller.join();
    writer.Stop();
    std::sort(outcomes.begin(), outcomes.end());
    std::vector<std::pair<std::string, bool>> expected{
        {"A", true}, {"A", true}, {"B", true}, {"DANGLING", false}, {"REFUSED", false}};
    EXPECT_EQ(outcomes, expected);
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM spins"), 3);
    EXPECT_EQ(Committed("SELECT COUNT(*) FROM users WHERE id IN ('REFUSED', 'DANGLING') AND balance_cents = 100000"), 2)
        << "a spin not booked leaves its balance as it was";

    bool failedAtOnce = false;
    auto late = Spin("A", [&](LedgerSpin& spin) { failedAtOnce = spin.failed; });
    writer.Submit(late.get());
    EXPECT_TRUE(failedAtOnce) << "a stopped writer fails new spins at once";
}

// Runs the game server tests written with TEST_P once for each commit mode.
class GameLedgerTest : public GameServerTest, public ::testing::WithParamInterface<LedgerCommit> {};

// Several connections spin side by side; each balance follows from the one before, and the
// ledger adds up to the balances.
TEST_P(GameLedgerTest, SpinsOfManyConnectionsKeepLedgerAndBalancesEqual) {
    constexpr int kUsers = 6;
    constexpr int kSpins = 40;
    constexpr long long kStart = 10000000;
    for (int u = 2; u <= kUsers; ++u) AddUser("U" + std::to_string(u), kStart);
    { std::lock_guard lock(db->Mutex()); db->Exec("UPDATE users SET balance_cents = 10000000"); }
    options.commit = GetParam();
    StartServer();
    std::vector<std::future<std::string>> players;
    for (int u = 1; u <= kUsers; ++u) {
        players.push_back(std::async(std::launch::async, [this, u]() -> std::string {
            std::string user = "U" + std::to_string(u);
            auto client = Open(user);
            long long balance = kStart;
            for (int i = 0; i < kSpins; ++i) {
                client->Send(Json{{"event", "spin"}, {"bet", 80}}.dump());
                Json result = Json::parse(client->Read().value_or("{}"));
                if (!result.contains("userData")) return user + ": " + result.dump();
                long long won = std::llround((result["payout"].get<double>() + result["totalFreePayout"].get<double>()) * 100);
                long long reported = std::llround(result["userData"]["amount"].get<double>() * 100);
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
