// What the stores keep, the same on both engines: one table of cases, each run against SQLite
// and against PostgreSQL, through the services' own routes where a player reaches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <tuple>

#include "EngineWorld.h"
#include "services/common/AccountLedger.h"
#include "services/common/PgConnection.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"
#include "services/game/LedgerWriter.h"
#include "services/game/SlotMaths.h"
#include "services/game/SpinLedger.h"

namespace services::testing {
namespace {

// Players with 1,000.00 each, straight into the database; the caller holds its mutex.
void AddPlayers(ServiceDb& db, std::initializer_list<const char*> ids) {
    for (const char* id : ids) {
        // The id doubles as username and the token hash is built from it, so different ids never
        // share a hash. The balance is in cents.
        SqlStatement(db.Handle(), "INSERT INTO users(id, username, token_hash, balance_cents) VALUES(?, ?, ?, 100000)")
            .Bind(1, id).Bind(2, id).Bind(3, std::string("hash-") + id).Run();
    }
}

// Reads the balance through the account route, in whole units and not in cents.
double Balance(Instance& instance, const std::string& token) { return instance.client->Me(token)["amount"].get<double>(); }

// Plays one spin and takes the next message as its answer, so no other reply may be outstanding on
// the connection. With no reply it returns a null Json, on which `contains` is false, so the
// caller's check fails instead of a parse throwing.
Json SpinOn(GameTestClient& game, int bet) {
    game.Send(Json{{"event", "spin"}, {"bet", bet}}.dump());
    std::optional<std::string> reply = game.Read();
    return reply ? Json::parse(*reply) : Json();
}

void RegisteredAccountsAreFoundByTokenOnly(EngineWorld& world) {
    Instance& one = world.Start();
    std::string first = one.client->Register();
    std::string second = one.client->Register();
    Json a = one.client->Me(first);
    Json b = one.client->Me(second);
    EXPECT_NE(a["id"], b["id"]);
    EXPECT_EQ(a["amount"], 100000);
    // An unknown token gets 401 and not some other account.
    EXPECT_EQ(one.client->Get("/api/v1/user/auth/me", "not-a-token").status, 401);
}

void WithdrawalChecksAndDebitsAtOnce(EngineWorld& world) {
    Instance& one = world.Start();
    std::string token = one.client->Register();
    // One unit over the balance is refused and must leave the balance untouched; the exact balance
    // is then accepted and leaves zero, after which even 1 is refused.
    EXPECT_EQ(one.client->Post(kWallet + "/withdraw", WithdrawBody(100001).dump(), token).status, 400);
    EXPECT_EQ(Balance(one, token), 100000);
    Reply all = one.client->Post(kWallet + "/withdraw", WithdrawBody(100000).dump(), token);
    ASSERT_EQ(all.status, 200) << all.raw;
    EXPECT_EQ(all.body["data"]["status"], "SUCCESS");
    EXPECT_GT(all.body["data"]["id"].get<long long>(), 0);
    EXPECT_EQ(Balance(one, token), 0);
    EXPECT_EQ(one.client->Post(kWallet + "/withdraw", WithdrawBody(1).dump(), token).status, 400);
}

// Follows one deposit through its states: PENDING on report, 409 when the same number is reported
// again, then credited without a further request.
void DepositIsCreditedOnceAfterItsDelay(EngineWorld& world) {
    Instance& one = world.Start();
    std::string token = one.client->Register();
    Reply deposit = one.client->Post(kWallet + "/deposit", DepositBody(5000, "777001").dump(), token);
    ASSERT_EQ(deposit.status, 200) << deposit.raw;
    EXPECT_EQ(deposit.body["data"]["status"], "PENDING");
    EXPECT_EQ(one.client->Post(kWallet + "/deposit", DepositBody(5000, "777001").dump(), token).status, 409);
    // The credit arrives in the background, so the balance is polled until 100000 + 5000 shows.
    ASSERT_TRUE(WaitFor([&] { return Balance(one, token) == 105000; })) << Balance(one, token);
    // Settling again by hand after the credit must find nothing more to pay for this deposit.
    EXPECT_EQ(one.client->Post("/dev/deposits/settle", "{}").status, 200);
    EXPECT_EQ(Balance(one, token), 105000) << "credited twice";
}

// Walks three withdrawals in pages of two. The first page is asked for by number, the second by
// the cursor the first one returned.
void HistoryPagesNewestFirst(EngineWorld& world) {
    Instance& one = world.Start();
    std::string token = one.client->Register();
    for (long long amount : {100, 200, 300}) {
        ASSERT_EQ(one.client->Post(kWallet + "/withdraw", WithdrawBody(amount).dump(), token).status, 200);
    }
    Reply page = one.client->Get(kWallet + "?page=0&size=2", token);
    ASSERT_EQ(page.status, 200) << page.raw;
    const Json& data = page.body["data"];
    ASSERT_EQ(data["content"].size(), 2u);
    EXPECT_EQ(data["content"][0]["amount"], 300);
    EXPECT_EQ(data["content"][1]["amount"], 200);
    ASSERT_TRUE(data["nextBefore"].is_number_integer()) << page.raw;
    // The cursor continues below the last row shown: after 300 and 200 only 100 is left, and a
    // null cursor then marks the end.
    Reply next = one.client->Get(kWallet + "?size=2&before=" + std::to_string(data["nextBefore"].get<long long>()), token);
    ASSERT_EQ(next.status, 200) << next.raw;
    ASSERT_EQ(next.body["data"]["content"].size(), 1u);
    EXPECT_EQ(next.body["data"]["content"][0]["amount"], 100);
    EXPECT_TRUE(next.body["data"]["nextBefore"].is_null());
}

void CatalogueFiltersByNamePartAndProduct(EngineWorld& world) {
    Instance& one = world.Start();
    std::string token = one.client->Register();
    Reply all = one.client->Get("/api/v1/user/operators/products?page=0&size=100", token);
    ASSERT_EQ(all.status, 200) << all.raw;
    const Json& products = all.body["data"]["content"];
    ASSERT_FALSE(products.empty());
    std::string name = products[0]["productName"];
    // Three characters from inside the name, in capitals: a name such as Example would be searched
    // as XAM. A hit therefore shows that the filter matches in the middle and ignores case.
    std::string part = name.substr(1, 3);
    for (char& c : part) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Reply found = one.client->Get("/api/v1/user/operators/products?page=0&size=100&productName=" + part, token);
    ASSERT_EQ(found.status, 200) << found.raw;
    EXPECT_GE(found.body["data"]["totalElements"].get<int>(), 1) << part;
    EXPECT_LE(found.body["data"]["totalElements"].get<int>(), all.body["data"]["totalElements"].get<int>());
    // %25 decodes to a percent sign, which SQL LIKE would take as matching everything; the filter
    // must look for the character itself and find no product.
    Reply none = one.client->Get("/api/v1/user/operators/products?page=0&size=100&productName=%25", token);
    EXPECT_EQ(none.body["data"]["totalElements"], 0) << "a pattern character is only itself";
    long long code = products[0]["productCode"];
    Reply games = one.client->Get("/api/v1/user/operators/games?page=0&size=5&productCode=" + std::to_string(code), token);
    ASSERT_EQ(games.status, 200) << games.raw;
    for (const Json& game : games.body["data"]["content"]) EXPECT_EQ(game["productCode"], code);
}

void InfosUpdateAndReadBack(EngineWorld& world) {
    Instance& one = world.Start();
    std::string token = one.client->Register();
    // The apostrophes would end an SQL literal if the text were pasted into a statement, so they
    // must come back unchanged.
    EXPECT_EQ(one.client->Post("/dev/infos", Json{{"announcement", "Mingalaba 'quoted'"}}.dump()).status, 200);
    Reply infos = one.client->Get("/api/v1/user/infos", token);
    ASSERT_EQ(infos.status, 200);
    EXPECT_EQ(infos.body["data"]["announcement"], "Mingalaba 'quoted'");
}

// Keeps its own running balance next to the server's over five spins, then checks that a refused
// spin leaves no row.
void SpinsChainTheirBalancesInTheLedger(EngineWorld& world) {
    Instance& one = world.Start();
    std::string token = one.client->Register();
    auto game = one.OpenGame(token);
    double balance = 100000;
    for (int i = 0; i < 5; ++i) {
        Json result = SpinOn(*game, 80);
        ASSERT_TRUE(result.contains("userData")) << result.dump();
        // Bet and both kinds of win go into one balance: from 100000, a spin paying 120 with no
        // free wins gives 100000 + 120 - 80 = 100040.
        balance += result["payout"].get<double>() + result["totalFreePayout"].get<double>() - 80;
        EXPECT_DOUBLE_EQ(result["userData"]["amount"].get<double>(), balance);
    }
    EXPECT_DOUBLE_EQ(Balance(one, token), balance);
    std::string id = one.client->Me(token)["id"];
    // Lowers the balance to 50 while the game connection stays open. The next spin of 80 must be
    // judged by the new balance and not by one the connection remembers.
    ASSERT_EQ(one.client->Post("/dev/balance", Json{{"userId", id}, {"amount", 50}}.dump()).status, 200);
    Json refused = SpinOn(*game, 80);
    EXPECT_NE(refused.dump().find("Insufficient balance"), std::string::npos) << refused.dump();
    ServiceDb& db = one.services->Db();
    std::lock_guard lock(db.Mutex());
    // The comparison is read back as an integer, so it must come out as 1 from both engines. The
    // count stays at 5 because the refused spin was not booked.
    SqlStatement rows(db.Handle(), "SELECT COUNT(*), MIN(id) > 0 FROM spins WHERE user_id = ?");
    ASSERT_TRUE(rows.Bind(1, id).Step());
    EXPECT_EQ(rows.Int64(0), 5);
    EXPECT_EQ(rows.Int64(1), 1);
}

// A batch keeps its good spins when one cannot be booked, and hands none back before its
// commit.
void LedgerBatchLosesOnlyTheSpinItCannotBook(EngineWorld& world) {
    // Works on the database directly, without a running service, so the test can set up the spins
    // table itself.
    ServiceDb db(world.database);
    {
        std::lock_guard lock(db.Mutex());
        // The ledger's own table, with a rule that refuses one player's spins.
        db.Exec("CREATE TABLE spins(id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL, "
                "bet_cents INTEGER NOT NULL, paid_win_cents INTEGER NOT NULL, free_games INTEGER NOT NULL, "
                "free_win_cents INTEGER NOT NULL, balance_after_cents INTEGER NOT NULL, outcome TEXT NOT NULL, "
                "created_at INTEGER NOT NULL, CHECK(user_id <> 'REFUSED'))");
        AddPlayers(db, {"A", "B", "REFUSED"});
    }
    // The table has to exist before this: a ledger built on an empty database brings its own,
    // without the CHECK.
    SpinLedger ledger(db);
    LedgerWriter writer(db, ledger);
    SlotMaths maths(5);
    std::mutex mutex;
    std::vector<std::pair<std::string, bool>> outcomes;
    // Owns the spins. The writer gets bare pointers, so these must live until it has stopped.
    std::vector<std::unique_ptr<LedgerSpin>> spins;
    for (const char* user : {"A", "REFUSED", "B", "A"}) {
        auto spin = std::make_unique<LedgerSpin>();
        SpinLedger::Prepare(spin->booking, user, 10, maths.Spin());
        // Counts a spin as booked only if it neither failed nor ended in another status. The
        // callback may run on another thread, hence the mutex.
        spin->booked = [&](LedgerSpin& done) {
            std::lock_guard lock(mutex);
            outcomes.emplace_back(done.booking.spin.userId, !done.failed && done.booking.status == BookingStatus::Settled);
        };
        spins.push_back(std::move(spin));
    }
    std::vector<std::thread> callers;
    {
        std::lock_guard hold(db.Mutex());  // the spins queue up behind the first and share a batch
        for (auto& spin : spins) {
            callers.emplace_back([&writer, one = spin.get()] { writer.Submit(one); });
            // Gives each caller time to submit before the next one starts, which puts the refused
            // spin between good ones in the queue.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    for (std::thread& caller : callers) caller.join();
    // From here the outcomes are read without their mutex, so the writer has to be finished with
    // its callbacks.
    writer.Stop();
    // Sorting leaves the order of the callbacks out of the comparison; what counts is which spins
    // were booked.
    std::sort(outcomes.begin(), outcomes.end());
    std::vector<std::pair<std::string, bool>> expected{{"A", true}, {"A", true}, {"B", true}, {"REFUSED", false}};
    EXPECT_EQ(outcomes, expected);
    std::lock_guard lock(db.Mutex());
    SqlStatement count(db.Handle(), "SELECT COUNT(*) FROM spins");
    ASSERT_TRUE(count.Step());
    // Two spins of A and one of B. The refused one must not take its neighbours with it.
    EXPECT_EQ(count.Int64(0), 3);
    SqlStatement kept(db.Handle(), "SELECT balance_cents FROM users WHERE id = 'REFUSED'");
    ASSERT_TRUE(kept.Step());
    EXPECT_EQ(kept.Int64(0), 100000) << "a spin not booked leaves its balance as it was";
}

void TransactionsRollBackAndReadersOnlyRead(EngineWorld& world) {
    ServiceDb db(world.database);
    std::lock_guard lock(db.Mutex());
    {
        // Leaves the scope without Commit, so the destructor must roll A's insert back.
        ServiceDb::Transaction tx(db);
        SqlStatement(db.Handle(), "INSERT INTO users VALUES(?, 'name', ?, 100)").Bind(1, "A").Bind(2, "hash-A").Run();
    }
    {
        ServiceDb::Transaction tx(db);
        // 5000000000 is more than 32 bits can hold, so a narrower column or binding would fail or
        // change it.
        SqlStatement(db.Handle(), "INSERT INTO users VALUES(?, 'name', ?, ?)").Bind(1, "B").Bind(2, "hash-B").Bind(3, std::int64_t{5000000000}).Run();
        tx.Commit();
    }
    // Reads through a separate reader connection, which sees B's committed row and no trace of A.
    ReaderPool::Lease reader = db.Readers().Take();
    SqlStatement users(reader.Statements(), "SELECT id, balance_cents FROM users");
    ASSERT_TRUE(users.Step());
    EXPECT_EQ(users.Text(0), "B");
    EXPECT_EQ(users.Int64(1), 5000000000LL) << "balances are 64-bit";
    EXPECT_FALSE(users.Step());
    // A write on the reader's connection must throw, so code holding a lease cannot change data
    // past the writing connection's mutex.
    EXPECT_THROW(SqlStatement(reader.Connection(), "DELETE FROM users").Run(), std::runtime_error);
}

// Opens the same database three times, each handle closed by its scope before the next one opens:
// unmarked it reports version 0, once marked the current version, and with the version raised by
// one the constructor must throw.
void NewerSchemaIsRefusedWithAClearMessage(EngineWorld& world) {
    {
        ServiceDb db(world.database);
        EXPECT_EQ(db.FoundSchemaVersion(), 0);
        db.MarkSchemaCurrent();
    }
    {
        ServiceDb db(world.database);
        EXPECT_EQ(db.FoundSchemaVersion(), ServiceDb::kSchemaVersion);
        std::lock_guard lock(db.Mutex());
        SqlStatement(db.Handle(), "UPDATE schema_version SET version = ?").Bind(1, ServiceDb::kSchemaVersion + 1).Run();
    }
    // ADD_FAILURE is reached only if the open succeeds. The message is checked too, since a
    // different runtime_error would otherwise pass for the refusal.
    try {
        ServiceDb db(world.database);
        ADD_FAILURE() << "opened a database of a newer schema";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("newer than this casino-services"), std::string::npos) << error.what();
    }
}

// Changes the balance by a withdrawal, by spins and by the developer route, and expects the audit
// to find the ledger complete. It then breaks the balance on purpose to show that the audit
// notices.
void EveryBalanceChangeIsOnTheLedger(EngineWorld& world) {
    Instance& one = world.Start();
    std::string token = one.client->Register();
    std::string id = one.client->Me(token)["id"];
    ASSERT_EQ(one.client->Post(kWallet + "/withdraw", WithdrawBody(300).dump(), token).status, 200);
    auto game = one.OpenGame(token);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(SpinOn(*game, 80).contains("userData"));
    ASSERT_EQ(one.client->Post("/dev/balance", Json{{"userId", id}, {"amount", 777}}.dump()).status, 200);
    LedgerAudit audit = AccountLedger::AuditFile(world.database);
    EXPECT_EQ(audit.accounts, 1);
    EXPECT_TRUE(audit.mismatches.empty());
    {
        ServiceDb& db = one.services->Db();
        std::lock_guard lock(db.Mutex());
        // Adds one cent behind the ledger's back. No WHERE is needed, as the audit above found a
        // single account.
        SqlStatement(db.Handle(), "UPDATE users SET balance_cents = balance_cents + 1").Run();
    }
    audit = AccountLedger::AuditFile(world.database);
    ASSERT_EQ(audit.mismatches.size(), 1u);
    // 777 set through the route is 77700 cents, plus the stray cent.
    EXPECT_EQ(audit.mismatches[0].balanceCents, 77701);
}

// One row of the case table: the name becomes part of the test's name, the function gets a world
// of its own.
struct StorageCase {
    const char* name;
    void (*run)(EngineWorld&);
};

// Tests are generated from this table by index, so a new case needs only a row here. GoogleTest
// allows just letters, digits and underscores in generated names, and the names must stay unique.
const StorageCase kCases[] = {
    {"RegisteredAccountsAreFoundByTokenOnly", RegisteredAccountsAreFoundByTokenOnly},
    {"WithdrawalChecksAndDebitsAtOnce", WithdrawalChecksAndDebitsAtOnce},
    {"DepositIsCreditedOnceAfterItsDelay", DepositIsCreditedOnceAfterItsDelay},
    {"HistoryPagesNewestFirst", HistoryPagesNewestFirst},
    {"CatalogueFiltersByNamePartAndProduct", CatalogueFiltersByNamePartAndProduct},
    {"InfosUpdateAndReadBack", InfosUpdateAndReadBack},
    {"SpinsChainTheirBalancesInTheLedger", SpinsChainTheirBalancesInTheLedger},
    {"LedgerBatchLosesOnlyTheSpinItCannotBook", LedgerBatchLosesOnlyTheSpinItCannotBook},
    {"TransactionsRollBackAndReadersOnlyRead", TransactionsRollBackAndReadersOnlyRead},
    {"NewerSchemaIsRefusedWithAClearMessage", NewerSchemaIsRefusedWithAClearMessage},
    {"EveryBalanceChangeIsOnTheLedger", EveryBalanceChangeIsOnTheLedger},
};

// The parameter is an engine and an index into kCases.
class StorageEngines : public ::testing::TestWithParam<std::tuple<Engine, std::size_t>> {};

TEST_P(StorageEngines, Behaves) {
    auto [engine, index] = GetParam();
    // Skips before the world is built, so a run without PostgreSQL does not try to reach one.
    SKIP_WITHOUT_POSTGRES(engine);
    EngineWorld world(engine);
    kCases[index].run(world);
}

// Combines both engines with every index: 11 cases give 22 tests, and the range grows with the
// table.
INSTANTIATE_TEST_SUITE_P(Cases, StorageEngines,
                         ::testing::Combine(::testing::Values(Engine::Sqlite, Engine::Postgres),
                                            ::testing::Range<std::size_t>(0, std::size(kCases))),
                         [](const auto& info) {
                             // Gives names such as HistoryPagesNewestFirst followed by the engine,
                             // so a failure shows both at once.
                             return std::string(kCases[std::get<1>(info.param)].name) + "_" + EngineName(std::get<0>(info.param));
                         });

// Two instances booking batches of the same two players in opposite orders at the same
// moment: both take the players' rows in one order, so neither holds a row the other waits
// for until PostgreSQL aborts one of them as a deadlock.
TEST(PgLedgerBatches, OppositeOrdersOnTwoInstancesDoNotDeadlock) {
    SKIP_WITHOUT_POSTGRES(Engine::Postgres);
    EngineWorld world(Engine::Postgres);
    ServiceDb first(world.database);
    ServiceDb second(world.database);
    // A player makes 2 x 20 x 5 = 200 spins of 80 in all, so this start is far too high for a spin
    // to be refused for lack of money.
    constexpr long long kStart = 100000000;
    {
        std::lock_guard lock(first.Mutex());
        for (const char* id : {"A", "B"}) {
            SqlStatement(first.Handle(), "INSERT INTO users(id, username, token_hash, balance_cents) VALUES(?, ?, ?, ?)")
                .Bind(1, id).Bind(2, id).Bind(3, std::string("hash-") + id).Bind(4, static_cast<std::int64_t>(kStart)).Run();
        }
    }
    SpinLedger firstLedger(first);
    SpinLedger secondLedger(second);
    // SET applies to one session, so both connections need it.
    for (ServiceDb* db : {&first, &second}) {
        std::lock_guard lock(db->Mutex());
        db->Exec("SET deadlock_timeout = '100ms'");  // a deadlock shows at once, not after a second
    }
    constexpr int kRounds = 20;
    SlotMaths maths(11);
    // Five spins of each player per batch: A's then B's on one instance, B's then A's on the other.
    auto batches = [&](const char* head, const char* tail) {
        std::vector<std::vector<SpinBooking>> all(kRounds);
        for (auto& batch : all) {
            for (int i = 0; i < 10; ++i) {
                batch.emplace_back();
                SpinLedger::Prepare(batch.back(), i < 5 ? head : tail, 80, maths.Spin());
            }
        }
        return all;
    };
    auto forward = batches("A", "B");
    auto backward = batches("B", "A");
    // Used again in each round, so both threads begin a batch together. They must run the same
    // number of rounds, or one would wait here for good.
    std::barrier start(2);
    std::atomic<int> failed{0};
    auto book = [&](ServiceDb& db, SpinLedger& ledger, std::vector<std::vector<SpinBooking>>& rounds) {
        for (auto& batch : rounds) {
            std::vector<SpinBooking*> bookings;
            // The pointers lead into the batch's own vector, which must not grow while they are in
            // use.
            for (SpinBooking& booking : batch) bookings.push_back(&booking);
            start.arrive_and_wait();
            try {
                // The lock is taken first and so released last: if booking throws, the transaction
                // rolls back while the mutex is still held.
                std::lock_guard lock(db.Mutex());
                ServiceDb::Transaction transaction(db);
                ledger.BookAllLocked(bookings);
                transaction.Commit();
            } catch (const std::exception&) {
                // The exception is counted and not passed on: the thread has to reach the barrier
                // again, or the other would hang.
                ++failed;
            }
        }
    };
    std::thread one([&] { book(first, firstLedger, forward); });
    std::thread two([&] { book(second, secondLedger, backward); });
    one.join();
    two.join();
    EXPECT_EQ(failed, 0) << "batches aborted as deadlocks";
    std::lock_guard lock(first.Mutex());
    // Counts players whose balance is not the start less their net losses. Bets of 16000 cents in
    // all with wins of 3000 must leave 100000000 - 13000 = 99987000. COALESCE turns the sum over
    // no rows, which is NULL, into 0.
    SqlStatement ledgerSum(first.Handle(),
                           "SELECT COUNT(*) FROM users u WHERE balance_cents != ? - "
                           "(SELECT COALESCE(SUM(bet_cents - paid_win_cents - free_win_cents), 0) FROM spins WHERE user_id = u.id)");
    ledgerSum.Bind(1, static_cast<std::int64_t>(kStart));
    ASSERT_TRUE(ledgerSum.Step());
    EXPECT_EQ(ledgerSum.Int64(0), 0) << "every balance follows from its ledger rows";
    SqlStatement rows(first.Handle(), "SELECT COUNT(*) FROM spins");
    ASSERT_TRUE(rows.Step());
    // Twenty batches of ten on each side make 400 rows, less ten for a batch that failed, as a
    // batch is booked whole or not at all.
    EXPECT_EQ(rows.Int64(0), 2 * kRounds * 10 - 10 * failed.load());
}

// On PostgreSQL the ledger's writers commit side by side: a spin that waits on a row another
// session holds does not hold up other players' spins behind it.
TEST(PgLedgerBatches, SpinWaitingOnARowLockHoldsUpNoOtherPlayer) {
    SKIP_WITHOUT_POSTGRES(Engine::Postgres);
    EngineWorld world(Engine::Postgres);
    ServiceDb db(world.database);
    ServiceDb other(world.database);  // as another instance would
    {
        std::lock_guard lock(db.Mutex());
        AddPlayers(db, {"A", "B"});
    }
    SpinLedger ledger(db);
    LedgerWriter writer(db, ledger);
    SlotMaths maths(13);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> booked;
    // Builds a spin whose callback notes the player in the order of booking, or "failed", so an
    // error cannot pass for a finished spin.
    auto spinOf = [&](const char* user) {
        auto spin = std::make_unique<LedgerSpin>();
        SpinLedger::Prepare(spin->booking, user, 80, maths.Spin());
        spin->booked = [&](LedgerSpin& done) {
            std::lock_guard lock(mutex);
            booked.push_back(done.failed ? "failed" : done.booking.spin.userId);
            changed.notify_all();
        };
        return spin;
    };
    // The predicate is checked before waiting, so a spin booked before the call is not missed.
    // False after five seconds.
    auto waitFor = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return booked.size() >= count; });
    };
    auto a = spinOf("A");
    auto b = spinOf("B");
    std::lock_guard hold(other.Mutex());
    auto holding = std::make_unique<ServiceDb::Transaction>(other);
    // Sets the balance to itself: no value changes, but PostgreSQL locks A's row until this
    // transaction ends.
    SqlStatement(other.Handle(), "UPDATE users SET balance_cents = balance_cents WHERE id = 'A'").Run();
    // Submitted from a thread of its own, so the test can go on even if the call blocks on the
    // row.
    std::thread playerA([&] { writer.Submit(a.get()); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // A's batch is waiting on the row
    std::thread playerB([&] { writer.Submit(b.get()); });
    EXPECT_TRUE(waitFor(1)) << "B's spin waited behind A's";
    {
        std::lock_guard lock(mutex);
        // Only B may be there. An A in the list would mean that the row lock held nothing up and
        // the test proved nothing.
        EXPECT_EQ(booked, std::vector<std::string>{"B"});
    }
    // Frees A's row, so the waiting spin can now be booked.
    holding->Commit();
    EXPECT_TRUE(waitFor(2));
    playerA.join();
    playerB.join();
    writer.Stop();
    std::lock_guard lock(mutex);
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(booked, (std::vector<std::string>{"B", "A"}));
}

// The one translation the statements go through on PostgreSQL.
TEST(PgStatementText, PlaceholdersNumberAsSqliteDoesAndSkipQuotedText) {
    // Pairs of a statement as written for SQLite and as PostgreSQL takes it, with the number of
    // parameters to bind. That is the highest number used and not the count of marks: the second
    // case has three marks but two parameters. A bare mark takes the number after the highest so
    // far, so one following ?2 becomes $3. Marks in literals, quoted names and comments stay as
    // they are.
    struct {
        const char* sqlite;
        const char* postgres;
        int count;
    } cases[] = {
        {"SELECT a FROM t WHERE b = ? AND c = ?", "SELECT a FROM t WHERE b = $1 AND c = $2", 2},
        {"UPDATE u SET x = x - ?1 WHERE id = ?2 AND x >= ?1", "UPDATE u SET x = x - $1 WHERE id = $2 AND x >= $1", 2},
        {"SELECT ?2, ?", "SELECT $2, $3", 3},
        {"SELECT '?', \"?\" -- ?\n, ?", "SELECT '?', \"?\" -- ?\n, $1", 1},
        {"SELECT 'it''s ?' || ?", "SELECT 'it''s ?' || $1", 1},
    };
    for (const auto& c : cases) {
        int count = 0;
        EXPECT_EQ(PgConnection::Placeholders(c.sqlite, count), c.postgres);
        EXPECT_EQ(count, c.count) << c.sqlite;
    }
    // Types are replaced as whole words in either case, so `integer` becomes BIGINT while the
    // column name `integers` and the literal 'INTEGER' stay. The autoincrement key is replaced as
    // one phrase, since its parts have no separate counterparts.
    EXPECT_EQ(PgConnection::SchemaText("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, n integer NOT NULL, "
                                       "r REAL, b BLOB, s TEXT DEFAULT 'INTEGER', integers INTEGER)"),
              "CREATE TABLE t(id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, n BIGINT NOT NULL, "
              "r DOUBLE PRECISION, b BYTEA, s TEXT DEFAULT 'INTEGER', integers BIGINT)");
}

}  // namespace
}  // namespace services::testing
