// The spin history endpoint: a player's own spins from the ledger, newest first, 50 to a page
// by key, for the bearer token's player only.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <vector>

#include "BackendTestUtil.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"
#include "services/game/SlotMaths.h"
#include "services/game/SpinLedger.h"

namespace services::testing {
namespace {

const std::string kSpins = "/api/v1/user/spins";

// Two registered players share one backend, so each test can tell whether one player's spins leak
// into the other's pages.
class BackendSpinHistory : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        tokenA = client->Register();
        tokenB = client->Register();
        idA = client->Me(tokenA)["id"].get<std::string>();
        idB = client->Me(tokenB)["id"].get<std::string>();
    }
    // Books spins as the game server does, the two players' spins interleaved.
    void BookSpins(int forA, int forB) {
        // Writes to the running backend's own database, so the endpoint sees the spins without a
        // game server taking part.
        SpinLedger ledger(services->Db());
        SlotMaths maths{5};
        // With 120 and 30, the first 30 rounds book A then B and the other 90 book A alone. A's
        // ids therefore have gaps, and paging must cope with keys that are not consecutive.
        for (int i = 0; i < forA || i < forB; ++i) {
            if (i < forA) Book(ledger, maths, idA, 80);
            if (i < forB) Book(ledger, maths, idB, 400);
        }
    }
    // Prepare fills the booking and the ledger then settles it; the spin's id is kept only once
    // the status is Settled. The differing bets, 80 for A and 400 for B, later show whose spin a
    // row is. A failed ASSERT leaves only this helper, not the calling test.
    void Book(SpinLedger& ledger, SlotMaths& maths, const std::string& user, int bet) {
        SpinBooking booking;
        SpinLedger::Prepare(booking, user, bet, maths.Spin());
        ledger.Book(booking);
        ASSERT_EQ(booking.status, BookingStatus::Settled);
        booked[user].push_back(booking.spin.spinId);
    }
    Json Page(const std::string& token, const std::string& query, int status = 200) {
        Reply reply = client->Get(kSpins + query, token);
        EXPECT_EQ(reply.status, status) << reply.raw;
        return reply.body["data"];
    }

    std::string tokenA, tokenB, idA, idB;
    // Spin ids by user id, in booking order; read backwards they are the order the endpoint must
    // give.
    std::map<std::string, std::vector<long long>> booked;
};

TEST_F(BackendSpinHistory, PagesTheCallersOwnSpinsNewestFirstByKey) {
    BookSpins(120, 30);
    std::vector<long long> seen;
    std::string query = "?size=50";
    std::vector<std::size_t> pageSizes;
    // Three pages are enough for 120 spins. The bound of five ends the loop if nextBefore never
    // becomes null.
    for (int guard = 0; guard < 5; ++guard) {
        Json data = Page(tokenA, query);
        pageSizes.push_back(data["content"].size());
        for (const Json& spin : data["content"]) {
            seen.push_back(spin["id"].get<long long>());
            EXPECT_EQ(spin["bet"], 80);
            EXPECT_TRUE(spin["createdAt"].is_string());
            EXPECT_TRUE(spin["freeGames"].is_number_integer());
            EXPECT_GE(spin["win"].get<double>(), 0);
        }
        if (data["nextBefore"].is_null()) break;
        // The key is exclusive: the next page starts below it. A row repeated or skipped at the
        // seam would show up when seen is compared with expected.
        query = "?size=50&before=" + std::to_string(data["nextBefore"].get<long long>());
    }
    EXPECT_EQ(pageSizes, (std::vector<std::size_t>{50, 50, 20}));
    std::vector<long long> expected(booked[idA].rbegin(), booked[idA].rend());
    EXPECT_EQ(seen, expected) << "all of A's spins, newest first, none of B's";

    // The newest spin's balance is the account's balance now.
    Json first = Page(tokenA, "?size=1")["content"][0];
    EXPECT_DOUBLE_EQ(first["balanceAfter"].get<double>(), client->Me(tokenA)["amount"].get<double>());

    // Without a size the default page holds all 30 spins, so there is no next key.
    Json forB = Page(tokenB, "");
    EXPECT_EQ(forB["content"].size(), 30u);
    EXPECT_TRUE(forB["nextBefore"].is_null());
    for (const Json& spin : forB["content"]) EXPECT_EQ(spin["bet"], 400);
}

TEST_F(BackendSpinHistory, RefusesWithoutTheCallersTokenAndBadKeys) {
    BookSpins(3, 0);
    struct Case {
        const char* name;
        std::string token, query;
        int status;
    };
    const Case cases[] = {{"no token", "", "", 401},
                          {"unknown token", "not-a-token", "", 401},
                          {"key not a number", tokenA, "?before=abc", 400},
                          {"size too big", tokenA, "?size=1000", 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reply reply = client->Get(kSpins + c.query, c.token);
        EXPECT_EQ(reply.status, c.status) << reply.raw;
    }
    // A has three spins at this point, so an empty page shows that B's token does not reach them.
    EXPECT_EQ(Page(tokenB, "")["content"].size(), 0u) << "a player without spins sees none";
}

// A page is found through the ledger's index by player, not by reading the whole ledger.
TEST_F(BackendSpinHistory, PageReadsThroughTheIndexByPlayer) {
    ServiceDb& db = services->Db();
    // The backend is running on this same connection, so its mutex is held for as long as the
    // statement is in use.
    std::lock_guard lock(db.Mutex());
    // The limit of 51 is one row more than a page of 50. SQLite puts the readable description of
    // each plan step in column 3, counted from zero.
    SqlStatement plan(db.Handle(),
                      "EXPLAIN QUERY PLAN SELECT id FROM spins WHERE user_id = 'X' AND id < 10 ORDER BY id DESC LIMIT 51");
    std::string steps;
    while (plan.Step()) steps += plan.Text(3) + "\n";
    // The index must be named in the plan, and no temporary B-tree may appear: that would mean
    // SQLite sorts the player's rows for ORDER BY instead of reading them in index order.
    EXPECT_NE(steps.find("spins_user"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << steps;
}

}  // namespace
}  // namespace services::testing
