// Two instances of the services on one PostgreSQL database, with clients spread over both: the
// money stays exact (no overdraft, no key booked twice, spins chained without gap or double
// debit) and what one instance signs or counts holds at the other.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "EngineWorld.h"
#include "services/common/AccountLedger.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace services::testing {
namespace {

// Races fifty clients, or a few game connections, against two service instances on one PostgreSQL
// database, then checks the replies, the balances and the ledger audit. A test starts its
// instances itself and registers an account through one of them; Crowd then spreads its clients
// over both by index, so two instances must be running before it is called. Replies are tallied in
// atomics or under a mutex, and read only after the threads have been joined.
constexpr int kClients = 50;

class SharedDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here keeps the test body from running, so no test meets the null world.
        SKIP_WITHOUT_POSTGRES(Engine::Postgres);
        world = std::make_unique<EngineWorld>(Engine::Postgres);
    }
    // Runs `work(client)` on kClients threads at once, client i on instance i % 2.
    template <typename Work>
    void Crowd(Work work) {
        // A starting gate: each thread builds its client first, counts itself in and yields until
        // all fifty are there, so the requests go out together and not in the order the threads
        // were created.
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kClients; ++i) {
            threads.emplace_back([&, i] {
                Instance& instance = world->instances[static_cast<std::size_t>(i % 2)];
                BackendClient client(instance.services->BackendUrl());
                ready.fetch_add(1);
                while (ready.load() < kClients) std::this_thread::yield();
                work(i, client);
            });
        }
        // Joining before returning keeps the captured references valid, and lets callers read
        // their tallies without a lock.
        for (std::thread& thread : threads) thread.join();
    }
    LedgerAudit Audit() { return AccountLedger::AuditFile(world->database); }

    std::unique_ptr<EngineWorld> world;
};

TEST_F(SharedDatabase, RacingWithdrawalsOfTheWholeBalanceBookExactlyOne) {
    Instance& a = world->Start();
    Instance& b = world->Start();
    std::string token = a.client->Register();
    std::atomic<int> booked{0}, refused{0}, other{0};
    // Two rounds of fifty clients make 100 attempts at the full balance. One may succeed; the
    // other 99 must get 400, and anything else, such as a server error from a lost race, lands in
    // `other`.
    Crowd([&](int, BackendClient& client) {
        for (int round = 0; round < 2; ++round) {
            Reply reply = client.Post(kWallet + "/withdraw", WithdrawBody(100000).dump(), token);
            (reply.status == 200 ? booked : reply.status == 400 ? refused : other).fetch_add(1);
        }
    });
    EXPECT_EQ(booked.load(), 1);
    EXPECT_EQ(refused.load(), 2 * kClients - 1);
    EXPECT_EQ(other.load(), 0);
    // Read through the second instance, so the debit must show there whichever instance booked it.
    EXPECT_EQ(b.client->Me(token)["amount"], 0);
    EXPECT_TRUE(Audit().mismatches.empty());
}

TEST_F(SharedDatabase, OneIdempotencyKeyRacingOverBothInstancesBooksOnce) {
    Instance& a = world->Start();
    world->Start();
    std::string token = a.client->Register();
    std::atomic<int> answered{0};
    std::mutex mutex;
    std::set<std::string> ids;
    Crowd([&](int, BackendClient& client) {
        // All fifty requests carry the same key and body. A repeat is answered with 200 and the
        // first booking's id, so success alone does not show a single debit; the set of ids and
        // the balance of 100000 - 1000 = 99000 do.
        Reply reply = client.PostWithHeaders(kWallet + "/withdraw", WithdrawBody(1000).dump(), token,
                                             {{"Idempotency-Key", "one-press-of-withdraw"}});
        if (reply.status != 200) return;
        answered.fetch_add(1);
        std::lock_guard lock(mutex);
        ids.insert(reply.body["data"]["id"].dump());
    });
    EXPECT_EQ(answered.load(), kClients) << "every repeat gets the first answer";
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_EQ(a.client->Me(token)["amount"], 99000) << "booked once";
    EXPECT_TRUE(Audit().mismatches.empty());
}

TEST_F(SharedDatabase, OneDepositReportedOverBothInstancesAtOnceIsRecordedOnce) {
    Instance& a = world->Start();
    world->Start();
    std::string token = a.client->Register();
    std::atomic<int> recorded{0}, repeated{0}, other{0};
    Crowd([&](int, BackendClient& client) {
        // The same transfer number comes from every client. Unlike a repeated idempotency key, a
        // repeated deposit is refused with 409, so the tallies must be 1 and 49.
        Reply reply = client.Post(kWallet + "/deposit", DepositBody(5000, "246810").dump(), token);
        (reply.status == 200 ? recorded : reply.status == 409 ? repeated : other).fetch_add(1);
    });
    EXPECT_EQ(recorded.load(), 1);
    EXPECT_EQ(repeated.load(), kClients - 1);
    EXPECT_EQ(other.load(), 0);
}

// Launched through either backend, played on either game server: one balance, one chain.
TEST_F(SharedDatabase, SpinsOfOneAccountThroughBothInstancesChainInTheLedger) {
    Instance& a = world->Start();
    Instance& b = world->Start();
    std::string token = a.client->Register();
    std::string id = a.client->Me(token)["id"];
    constexpr int kConnections = 10;
    constexpr int kSpins = 20;
    std::vector<std::unique_ptr<GameTestClient>> games;
    for (int i = 0; i < kConnections; ++i) {
        // Four connections cover the pairings: 0 plays and is signed at a, 1 plays at b signed by
        // a, 2 plays at a signed by b, 3 plays and is signed at b. The pattern then repeats.
        Instance& player = i % 2 ? b : a;
        Instance& signer = i % 4 < 2 ? a : b;  // half the launches signed by the other instance
        games.push_back(player.OpenGame(token, &signer));
    }
    std::atomic<int> acknowledged{0};
    std::vector<std::thread> threads;
    for (auto& game : games) {
        threads.emplace_back([&, client = game.get()] {
            // One connection waits for its reply before the next spin, so the race is between the
            // ten connections. A refusal or a missing reply has no userData and leaves the count
            // short of 200.
            for (int i = 0; i < kSpins; ++i) {
                client->Send(Json{{"event", "spin"}, {"bet", 80}}.dump());
                std::optional<std::string> reply = client->Read();
                if (reply && Json::parse(*reply).contains("userData")) acknowledged.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(acknowledged.load(), kConnections * kSpins);

    ServiceDb& db = a.services->Db();
    // The service is still running, so its connection is used only under its mutex.
    std::lock_guard lock(db.Mutex());
    SqlStatement rows(db.Handle(),
                      "SELECT bet_cents, paid_win_cents + free_win_cents, balance_after_cents FROM spins"
                      " WHERE user_id = ? ORDER BY id");
    rows.Bind(1, id);
    // The opening balance of 100000 in cents.
    long long balance = 10000000;
    int count = 0;
    while (rows.Step()) {
        // Follows the rows in id order: a first spin of 80 that wins nothing must leave 10000000 -
        // 8000 = 9992000, and the next row must start from there. A debit lost between two
        // instances breaks the chain at that row.
        long long expected = balance - rows.Int64(0) + rows.Int64(1);
        ASSERT_EQ(rows.Int64(2), expected) << "spin " << count << " does not follow the one before";
        balance = expected;
        ++count;
    }
    EXPECT_EQ(count, kConnections * kSpins);
    // The route reports a decimal amount, so it is rounded to whole cents before the comparison.
    EXPECT_EQ(std::llround(b.client->Me(token)["amount"].get<double>() * 100), balance);
    EXPECT_TRUE(Audit().mismatches.empty());
}

TEST_F(SharedDatabase, ALaunchAdmitsOneConnectionAtATimeAcrossBothInstances) {
    Instance& a = world->Start();
    Instance& b = world->Start();
    std::string token = a.client->Register();
    Json launch = a.client->Post("/api/v1/user/operators/aos/launch-game", "{}", token).body["data"];
    std::string target = "/ws?userId=" + launch["userId"].get<std::string>() + "&sign=" + launch["sign"].get<std::string>() +
                         "&requestTime=" + std::to_string(launch["time"].get<long long>());
    auto first = std::make_unique<GameTestClient>();
    ASSERT_EQ(first->Connect(b.GamePort(), target), 101) << "signed at one instance, admitted at the other";
    GameTestClient replay;
    EXPECT_EQ(replay.Connect(a.GamePort(), target), 403) << "the same address while its connection lives";
    // Ends the first connection. The server may notice a little later, so the reconnect below is
    // tried repeatedly and not just once.
    first.reset();
    int status = 0;
    // Tries a fresh client every 20 ms or so for up to five seconds, and stops at the first 101. A
    // client refused earlier is dropped at the end of its pass.
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         status != 101 && std::chrono::steady_clock::now() < end;) {
        GameTestClient reconnect;
        status = reconnect.Connect(a.GamePort(), target);
        if (status != 101) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(status, 101) << "Reconnect, at either instance, once the connection has ended";
}

TEST_F(SharedDatabase, RegistrationLimitCountsAtEveryInstance) {
    ServicesOptions limited = TestOptions(world->dir + "/limited-a");
    limited.backendLimits.registrationsPerMinute = 3;
    Instance& a = world->Start(limited);
    // Its own data directory, so the instances do not share a count through local files.
    limited.dataDir = world->dir + "/limited-b";
    Instance& b = world->Start(limited);
    EXPECT_EQ(a.client->Post("/api/v1/user/auth/register", "{}").status, 200);
    EXPECT_EQ(b.client->Post("/api/v1/user/auth/register", "{}").status, 200);
    EXPECT_EQ(a.client->Post("/api/v1/user/auth/register", "{}").status, 200);
    // The fourth registration overall is refused here although this instance accepted only one
    // itself; a count kept per instance would let it through.
    EXPECT_EQ(b.client->Post("/api/v1/user/auth/register", "{}").status, 429);
    EXPECT_EQ(a.client->Post("/api/v1/user/auth/register", "{}").status, 429);
}

TEST_F(SharedDatabase, InstancesStartingTogetherRegisterDistinctAccounts) {
    std::vector<std::future<void>> starting;
    for (int i = 0; i < 2; ++i) {
        // Both instances open the still empty database at the same moment, so their schema set-up
        // overlaps.
        starting.push_back(std::async(std::launch::async, [this, i] {
            ServicesOptions options = TestOptions(world->dir + "/together" + std::to_string(i));
            // Zero has to lift the limit, as the crowd registers fifty accounts at once.
            options.backendLimits.registrationsPerMinute = 0;
            world->Start(options);
        }));
    }
    // Waits until both instances exist, as Crowd indexes them, and rethrows an exception from a
    // failed start.
    for (auto& start : starting) start.get();
    std::mutex mutex;
    std::set<std::string> ids;
    Crowd([&](int, BackendClient& client) {
        std::string token = client.Register();
        std::string id = client.Me(token)["id"];
        std::lock_guard lock(mutex);
        ids.insert(id);
    });
    // A repeated id would collapse in the set and leave it smaller than fifty.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kClients));
}

}  // namespace
}  // namespace services::testing
