// Every balance change is a ledger row in the same transaction, whatever moved it, and
// `casino-services --verify` sums each account's rows against its balance.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

#include "BackendTestUtil.h"
#include "services/common/AccountLedger.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"
#include "support/ChildProcess.h"
#include "support/GameTestClient.h"

namespace services::testing {
namespace {

const std::string kWallet = "/api/v1/user/main-balance-transactions";

// Adds to the signed-in backend fixture a way to run the real audit program and to play one slot
// spin. The name hides services::LedgerAudit within this namespace, so the audit's result type has
// to be written in full below.
class LedgerAudit : public SignedInBackendTest {
protected:
    // Runs the check as a separate process on the live data directory; exit status 0 means the
    // sums agree and 1 that some do not. The counter gives each run an output file of its own,
    // placed beside the data directory rather than in it.
    support::ChildProcess::Result Verify() {
        return support::ChildProcess::Run(
            {std::string(CASINO_BIN_DIR) + "/casino-services", "--verify", "--data-dir", dataDir}, dataDir + "/../verify-" +
                                                                                                   std::to_string(++runs) + ".out");
    }
    std::string UserId() { return client->Me(token)["id"].get<std::string>(); }

    // One slot spin through the game server, entered the way the client enters it.
    void SpinOnce() {
        // The launch response supplies the user id, signature and time that make up the WebSocket
        // address, so the spin passes the same checks as a player's.
        Reply launch = client->Post("/api/v1/user/operators/aos/launch-game",
                                    R"({"gameCode":"african-torvan","gameType":"SLOT","productCode":22,"platform":"WEB"})", token);
        ASSERT_EQ(launch.status, 200) << launch.raw;
        const Json& data = launch.body["data"];
        std::string url = services->GameServerUrl();
        GameTestClient game;
        ASSERT_EQ(game.Connect(std::stoi(url.substr(url.rfind(':') + 1)),
                               "/ws?userId=" + data["userId"].get<std::string>() + "&sign=" + data["sign"].get<std::string>() +
                                   "&requestTime=" + std::to_string(data["time"].get<long long>())),
                  101);
        // Has to be read first, or it would be taken for the spin's result.
        ASSERT_TRUE(game.Read());  // the opening balance update
        game.Send(Json{{"event", "spin"}, {"bet", 80}}.dump());
        std::optional<std::string> result = game.Read();
        // The key "unique" marks a played spin; an error reply would otherwise pass for a result
        // and leave the ledger without the entry this step is for.
        ASSERT_TRUE(result && Json::parse(*result).contains("unique")) << result.value_or("(nothing)");
    }

    int runs = 0;
};

// Moves the balance in every way the test knows, checks the rows of the game-page rounds one by
// one, then lets the audit judge the total. The last step spoils the balance on purpose, to show
// that the audit can fail.
TEST_F(LedgerAudit, EveryKindOfBalanceChangeIsOnTheLedgerAndVerifyHolds) {
    std::string userId = UserId();

    // Game-page rounds: each bet and each win a row naming the game and the round.
    Json game = client->Get("/api/v1/user/operators/games?size=1&page=0&productCode=1005&gameTypeId=1", token)
                    .body["data"]["content"][0];
    Reply launch = client->Post("/api/v1/user/operators/launch-game",
                                Json{{"gameCode", game["gameCode"]}, {"gameType", game["gameType"]},
                                     {"productCode", game["productCode"]}, {"platform", "MOBILE"}}.dump(),
                                token);
    std::string address = launch.body["data"];
    std::string gameCode = game["gameCode"];
    // 12 is the length of "launchToken=". The rest of the address is taken whole, so the token has
    // to be its last parameter.
    std::string launchToken = address.substr(address.find("launchToken=") + 12);
    std::vector<Json> rounds;
    for (int i = 0; i < 12; ++i) {
        Reply bet = client->Post("/play/" + gameCode + "/bet", Json{{"launchToken", launchToken}, {"bet", 3}}.dump());
        ASSERT_EQ(bet.status, 200) << bet.raw;
        rounds.push_back(bet.body["data"]);
    }
    {
        // The rounds were collected first and are looked up afterwards by round id, so the lock is
        // not held while the backend is serving bets.
        std::lock_guard lock(services->Db().Mutex());
        for (const Json& round : rounds) {
            SqlStatement rows(services->Db().Handle(),
                              "SELECT entry_type, amount_cents, balance_after_cents, game_code FROM account_ledger"
                              " WHERE user_id = ? AND round_id = ? ORDER BY id");
            rows.Bind(1, userId).Bind(2, round["roundId"].get<std::string>());
            ASSERT_TRUE(rows.Step()) << "no ledger row for round " << round.dump();
            // The reply gives decimals, so they are rounded to whole cents before being compared
            // with the ledger.
            long long winCents = std::llround(round["win"].get<double>() * 100);
            long long balanceCents = std::llround(round["balance"].get<double>() * 100);
            EXPECT_EQ(rows.Text(0), "BET");
            EXPECT_EQ(rows.Int64(1), -300);
            // The reply's balance already includes the win, so the bet's row must stand lower by
            // that amount. From 1000, a bet of 3 that wins 4.50 reports 1001.50, and the BET row
            // holds 100150 - 450 = 99700.
            EXPECT_EQ(rows.Int64(2), balanceCents - winCents);
            EXPECT_EQ(rows.Text(3), gameCode);
            // A losing round has its BET row alone; a win of zero is not written.
            if (winCents > 0) {
                ASSERT_TRUE(rows.Step()) << "no win row for round " << round.dump();
                EXPECT_EQ(rows.Text(0), "WIN");
                EXPECT_EQ(rows.Int64(1), winCents);
                EXPECT_EQ(rows.Int64(2), balanceCents);
            }
            // No further row may follow, which would mean that the round was booked twice.
            EXPECT_FALSE(rows.Step());
        }
    }

    // Payments, a spin and a balance set by hand.
    ASSERT_EQ(client->Post(kWallet + "/deposit",
                           Json{{"amount", 50}, {"paymentMethodDetailId", 1}, {"accountNumber", "09123456789"},
                                {"accountName", "Mg Mg"}, {"transactionCode", "123456"}}.dump(),
                           token).status,
              200);
    ASSERT_EQ(client->Post("/dev/deposits/settle", "{}").status, 200);
    ASSERT_EQ(client->Post(kWallet + "/withdraw",
                           Json{{"amount", 20}, {"paymentMethodId", 1}, {"accountNumber", "09111222333"},
                                {"accountName", "Mg Mg"}}.dump(),
                           token).status,
              200);
    SpinOnce();
    // Verified while the services run: the check reads one snapshot.
    support::ChildProcess::Result before = Verify();
    EXPECT_EQ(before.status, 0) << before.output;
    // Sets a known balance whatever the rounds and the spin paid: 777.5 is 77750 cents, the figure
    // the mismatch below is measured against. Setting it must itself write a ledger row for the
    // difference, or the next check would fail.
    ASSERT_EQ(client->Post("/dev/balance", Json{{"userId", userId}, {"amount", 777.5}}.dump()).status, 200);
    support::ChildProcess::Result held = Verify();
    EXPECT_EQ(held.status, 0) << held.output;
    EXPECT_NE(held.output.find("0 mismatches"), std::string::npos) << held.output;

    // A balance changed behind the ledger's back is named.
    {
        std::lock_guard lock(services->Db().Mutex());
        // Writes to users directly, with no ledger row. A single cent is enough to show that the
        // sums are compared exactly.
        SqlStatement(services->Db().Handle(), "UPDATE users SET balance_cents = balance_cents + 1 WHERE id = ?")
            .Bind(1, userId)
            .Run();
    }
    support::ChildProcess::Result broken = Verify();
    EXPECT_EQ(broken.status, 1) << broken.output;
    // The message names the account and both figures: 77751 after the extra cent against 77750
    // from the rows.
    EXPECT_NE(broken.output.find("ledger mismatch: " + userId + " balance 77751 cents, ledger 77750 cents"),
              std::string::npos)
        << broken.output;
}

TEST(LedgerAuditFile, BalancesFromBeforeTheLedgerAreBroughtForwardOnce) {
    std::string dir = FreshDir("ledger-old");
    std::string path = dir + "/casino.db";
    {
        // A database of an earlier version: accounts, no ledger.
        sqlite3* old = nullptr;
        // Built with plain SQLite calls because opening the file through ServiceDb would already
        // add the ledger.
        ASSERT_EQ(sqlite3_open(path.c_str(), &old), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(old,
                               "CREATE TABLE users(id TEXT PRIMARY KEY, username TEXT NOT NULL, token_hash TEXT NOT NULL"
                               " UNIQUE, balance_cents INTEGER NOT NULL);"
                               "INSERT INTO users VALUES('USR000001', 'a', 'h1', 12345), ('USR000002', 'b', 'h2', 0);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before ServiceDb opens the same file, so that the upgrade meets no other
        // connection.
        sqlite3_close(old);
    }
    { ServiceDb opened(path); }
    { ServiceDb again(path); }  // a second start brings nothing forward again
    services::LedgerAudit audit = AccountLedger::AuditFile(path);
    // Both accounts are counted, the one with a zero balance and no rows included: an empty sum
    // matches a balance of 0.
    EXPECT_EQ(audit.accounts, 2);
    EXPECT_TRUE(audit.mismatches.empty());
    {
        ServiceDb db(path);
        std::lock_guard lock(db.Mutex());
        SqlStatement rows(db.Handle(), "SELECT COUNT(*), SUM(amount_cents) FROM account_ledger WHERE entry_type = 'BROUGHT_FORWARD'");
        ASSERT_TRUE(rows.Step());
        // One row for two accounts: the zero balance needs none, and the second opening added
        // none. Had it carried the balance forward again, there would be two rows and a sum of
        // 24690.
        EXPECT_EQ(rows.Int64(0), 1);
        EXPECT_EQ(rows.Int64(1), 12345);
    }
    // The block above has closed the database by now, so no open file is left in the directory.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace services::testing
