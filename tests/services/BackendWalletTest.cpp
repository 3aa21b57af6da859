/*
 * Exercises the wallet endpoints over HTTP: deposits, withdrawals, the list of receiving accounts
 * and the history. A deposit is stored as PENDING and credited later by a settler, while a
 * withdrawal is debited within its own request. The tests therefore either wait for the balance to
 * change or post to the dev settle endpoint before checking it. Accounts open with 100000, and the
 * expected balances are worked out from that. Later tests cover competing withdrawals, paging by
 * key and reads made while the writer is held.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <thread>
#include <vector>

#include "BackendTestUtil.h"
#include "services/common/ServiceDb.h"

namespace services::testing {
namespace {

const std::string kWallet = "/api/v1/user/main-balance-transactions";

// Amount and method are Json rather than integers so that a test can send text or fractions in
// their place. Two calls with the defaults give the same transaction code, which the backend
// treats as one payment reported twice.
Json DepositBody(Json amount, Json method = 1, const std::string& code = "123456") {
    return {{"amount", amount}, {"paymentMethodDetailId", method}, {"accountNumber", "09123456789"},
            {"accountName", "Mg Mg"}, {"transactionCode", code}};
}

// A withdrawal names its method under paymentMethodId, not paymentMethodDetailId as a deposit
// does, and has no transaction code.
Json WithdrawBody(Json amount, Json method = 1) {
    return {{"amount", amount}, {"paymentMethodId", method}, {"accountNumber", "09111222333"}, {"accountName", "Mg Mg"}};
}

class BackendWallet : public SignedInBackendTest {
protected:
    // The newest page of the signed-in account's transactions. A failed request is reported here,
    // but the helper still goes on to read the body.
    Json History() {
        Reply reply = client->Get(kWallet, token);
        EXPECT_EQ(reply.status, 200) << reply.raw;
        return reply.body["data"]["content"];
    }
    Reply Deposit(const Json& body) { return client->Post(kWallet + "/deposit", body.dump(), token); }
    Reply Withdraw(const Json& body) { return client->Post(kWallet + "/withdraw", body.dump(), token); }
};

TEST_F(BackendWallet, ReceivingAccountsListKPayThenWave) {
    Reply reply = client->Get(kWallet + "/payment-method-details", token);
    ASSERT_EQ(reply.status, 200);
    const Json& list = reply.body["data"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["paymentName"], "KPay");
    EXPECT_EQ(list[1]["paymentName"], "Wave");
    for (const Json& entry : list) {
        EXPECT_TRUE(entry["id"].is_number_integer());
        EXPECT_FALSE(entry["paymentAdminName"].get<std::string>().empty());
        EXPECT_FALSE(entry["paymentNumber"].get<std::string>().empty());
    }
}

TEST_F(BackendWallet, DepositIsPendingThenCreditedInTheDatabase) {
    ServicesOptions slow = TestOptions(dataDir);
    // Long enough to see the PENDING status and the unchanged balance before the settler credits
    // the deposit.
    slow.depositDelaySeconds = 1.0;
    Restart(slow);
    Reply reply = Deposit(DepositBody(5000));
    ASSERT_EQ(reply.status, 200) << reply.raw;
    EXPECT_EQ(reply.body["data"]["status"], "PENDING");
    EXPECT_EQ(Balance(), 100000);  // not before the delay
    ASSERT_TRUE(WaitFor([&] { return Balance() == 105000; })) << Balance();
    Json history = History();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["status"], "SUCCESS");
    EXPECT_EQ(history[0]["transactionType"], "DEPOSIT");
    EXPECT_EQ(history[0]["paymentName"], "KPay");
    EXPECT_EQ(history[0]["amount"], 5000);
}

TEST_F(BackendWallet, PendingDepositIsCreditedAfterRestart) {
    ServicesOptions slow = TestOptions(dataDir);
    slow.depositDelaySeconds = 1.0;
    Restart(slow);
    ASSERT_EQ(Deposit(DepositBody(3000, 2)).status, 200);
    EXPECT_EQ(History()[0]["status"], "PENDING");
    // The deposit is still pending when the first backend stops, so only its stored row can lead
    // the second one to credit it: 100000 + 3000.
    Restart(TestOptions(dataDir));
    ASSERT_TRUE(WaitFor([&] { return Balance() == 103000; })) << Balance();
    // Exactly once, however often the settler runs afterwards.
    client->Post("/dev/deposits/settle", "");
    EXPECT_EQ(Balance(), 103000);
}

TEST_F(BackendWallet, BadDepositsAndWithdrawalsStoreNothing) {
    struct Case {
        const char* what;
        std::string body;
    };
    // The amount is judged by its JSON type as well as its value: 5000.0 is written out with its
    // decimal point and refused though it is whole. 4294967296 is 2 to the 32nd, which would
    // become 0 if cut to 32 bits.
    const Case deposits[] = {
        {"malformed JSON", "{\"amount\": 5000,"},
        {"not an object", "[5000]"},
        {"empty body", ""},
        {"zero", DepositBody(0).dump()},
        {"negative", DepositBody(-5000).dump()},
        {"fraction", DepositBody(5000.5).dump()},
        {"whole float", DepositBody(5000.0).dump()},
        {"text amount", DepositBody("5000").dump()},
        {"beyond 32 bits", DepositBody(4294967296LL).dump()},
        {"missing amount", Json{{"paymentMethodDetailId", 1}}.dump()},
        {"unknown method", DepositBody(5000, 3).dump()},
        {"method as text", DepositBody(5000, "1").dump()},
        {"name not text", [] { Json b = DepositBody(5000); b["accountName"] = 5; return b.dump(); }()},
    };
    for (const Case& c : deposits) {
        Reply reply = client->Post(kWallet + "/deposit", c.body, token);
        EXPECT_EQ(reply.status, 400) << "deposit " << c.what << " " << reply.raw;
        // Malformed input must also get the JSON error form, with a code the caller can act on.
        EXPECT_TRUE(reply.body.contains("errorCode")) << c.what;
    }
    // The last case is one more than the opening balance, the smallest amount refused for lack of
    // money.
    const Case withdrawals[] = {
        {"malformed JSON", "{"},
        {"zero", WithdrawBody(0).dump()},
        {"negative", WithdrawBody(-1).dump()},
        {"fraction", WithdrawBody(0.75).dump()},
        {"unknown method", WithdrawBody(1000, 0).dump()},
        {"more than the balance", WithdrawBody(100001).dump()},
    };
    for (const Case& c : withdrawals) {
        Reply reply = client->Post(kWallet + "/withdraw", c.body, token);
        EXPECT_EQ(reply.status, 400) << "withdraw " << c.what << " " << reply.raw;
    }
    // Any deposit stored by mistake would be credited here and show in the balance.
    client->Post("/dev/deposits/settle", "");
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(Balance(), 100000);
}

// A second report of one payment (a repeated press, a resent request) never credits twice;
// another code, or the same code from another player, is a payment of its own.
TEST_F(BackendWallet, RepeatedDepositReportIsRefused) {
    ASSERT_EQ(Deposit(DepositBody(5000)).status, 200);
    Reply again = Deposit(DepositBody(5000));
    EXPECT_EQ(again.status, 409) << again.raw;
    EXPECT_EQ(again.body["errorCode"], "DUPLICATE_DEPOSIT");
    EXPECT_EQ(Deposit(DepositBody(5000, 1, "999999")).status, 200);
    std::string other = client->Register();
    EXPECT_EQ(client->Post(kWallet + "/deposit", DepositBody(5000).dump(), other).status, 200);
    // Both accepted deposits of this account are now credited: 100000 + 5000 + 5000. The other
    // player's deposit goes to that player's balance and is absent from this history.
    client->Post("/dev/deposits/settle", "");
    EXPECT_EQ(History().size(), 2u);
    EXPECT_EQ(Balance(), 110000);
}

TEST_F(BackendWallet, WithdrawalIsDebitedAtOnceOrRefused) {
    Reply ok = Withdraw(WithdrawBody(40000, 2));
    ASSERT_EQ(ok.status, 200) << ok.raw;
    EXPECT_EQ(Balance(), 60000);
    // One more than what is left after the first withdrawal, so the check must use the current
    // balance and not the opening one.
    Reply refused = Withdraw(WithdrawBody(60001));
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["errorCode"], "INSUFFICIENT_BALANCE");
    EXPECT_EQ(Balance(), 60000);
    EXPECT_EQ(Withdraw(WithdrawBody(60000)).status, 200);  // the whole balance is allowed
    EXPECT_EQ(Balance(), 0);
    Json history = History();
    ASSERT_EQ(history.size(), 2u);
    // Index 1 is the older of the two rows, the 40000 sent with method 2. The refused attempt left
    // no row between them.
    EXPECT_EQ(history[1]["paymentName"], "Wave");
    EXPECT_EQ(history[1]["transactionType"], "WITHDRAW");
    EXPECT_EQ(history[1]["accountNumber"], "09111222333");
}

// Ten requests for 30000 compete for 100000. Three fit and leave 10000; a fourth would need
// 120000. If checking and debiting were separate steps, two requests could both pass on the same
// balance.
TEST_F(BackendWallet, ConcurrentWithdrawalsNeverOverdraw) {
    std::atomic<int> accepted{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 10; ++i) {
        threads.emplace_back([&] {
            // Each thread has a client of its own, so the requests really overlap instead of
            // sharing one connection.
            BackendClient own(services->BackendUrl());
            if (own.Post(kWallet + "/withdraw", WithdrawBody(30000).dump(), token).status == 200) ++accepted;
        });
    }
    // Joining first makes the counter final and guarantees that no request is still in flight when
    // the balance is read.
    for (auto& t : threads) t.join();
    EXPECT_EQ(accepted, 3);
    EXPECT_EQ(Balance(), 10000);
    EXPECT_EQ(History().size(), 3u);
}

TEST_F(BackendWallet, HistoryIsTheAccountsOwnNewestFirst) {
    ASSERT_EQ(Deposit(DepositBody(3000)).status, 200);
    ASSERT_EQ(Withdraw(WithdrawBody(1000)).status, 200);
    // A different code from the first deposit, or this would be refused as a repeat of it.
    ASSERT_EQ(Deposit(DepositBody(4000, 2, "654321")).status, 200);
    std::string other = client->Register();
    ASSERT_EQ(client->Post(kWallet + "/withdraw", WithdrawBody(2000).dump(), other).status, 200);

    Json history = History();
    ASSERT_EQ(history.size(), 3u);
    // The amounts 4000, 1000, 3000 are sorted neither up nor down, so only ordering by time can
    // produce this result.
    EXPECT_EQ(history[0]["amount"], 4000);
    EXPECT_EQ(history[1]["amount"], 1000);
    EXPECT_EQ(history[2]["amount"], 3000);
    std::string userId = client->Me(token)["id"];
    for (const Json& row : history) {
        EXPECT_EQ(row["userId"], userId);
        for (const char* key : {"paymentName", "status", "transactionType", "createdAt"}) {
            EXPECT_TRUE(row[key].is_string()) << key;
        }
        // The whole text must match: date and time to the second, with no fraction and no zone
        // suffix.
        EXPECT_TRUE(std::regex_match(row["createdAt"].get<std::string>(),
                                     std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")))
            << row["createdAt"];
    }
}

// Pages by key, newest first: each page names the one after it, the last names none, and a
// page number (which only an OFFSET scan could serve) is refused.
TEST_F(BackendWallet, HistoryPagesByKeyNewestFirst) {
    // Withdrawals appear at once and carry no code to keep distinct, and their total of 15000
    // stays within the balance.
    for (int amount : {1000, 2000, 3000, 4000, 5000}) ASSERT_EQ(Withdraw(WithdrawBody(amount)).status, 200);
    std::vector<std::vector<int>> pages;
    std::string query = "?size=2";
    // Five rows at two a page take three rounds; the bound of ten stops a next key that never
    // becomes null.
    for (int guard = 0; guard < 10; ++guard) {
        Reply page = client->Get(kWallet + query, token);
        ASSERT_EQ(page.status, 200) << page.raw;
        std::vector<int> amounts;
        for (const Json& row : page.body["data"]["content"]) amounts.push_back(row["amount"].get<int>());
        pages.push_back(amounts);
        const Json& next = page.body["data"]["nextBefore"];
        if (next.is_null()) break;
        query = "?size=2&before=" + std::to_string(next.get<long long>());
    }
    // The last page holds the single remaining row and has a null next key, so no empty page
    // follows it.
    EXPECT_EQ(pages, (std::vector<std::vector<int>>{{5000, 4000}, {3000, 2000}, {1000}}));
    EXPECT_EQ(History().size(), 5u) << "no query: the newest page of the default size";
    // Page 1 would need an offset and is refused, while page 0 is simply the newest page and is
    // accepted.
    EXPECT_EQ(client->Get(kWallet + "?page=1&size=2", token).status, 400);
    EXPECT_EQ(client->Get(kWallet + "?page=0", token).status, 200);
}

// The history, the profile and the catalogue are read beside the writers: with the writer's
// connection held (a long batch, say), they are still answered.
TEST_F(BackendWallet, ReadsDoNotWaitForTheWriter) {
    // This writes, so it has to come before the mutex is taken below.
    ASSERT_EQ(Withdraw(WithdrawBody(1000)).status, 200);
    // This thread holds the mutex until the test ends, so a read that waited for it could not
    // finish. The timeout turns that into a failed request instead of a hang.
    client->SetReadTimeout(3);
    std::lock_guard hold(services->Db().Mutex());
    for (const std::string& path : {kWallet, std::string("/api/v1/user/auth/me"), std::string("/api/v1/user/infos"),
                                    std::string("/api/v1/user/operators/products?page=0&size=10&gameTypeId=&productName=")}) {
        Reply reply = client->Get(path, token);
        EXPECT_EQ(reply.status, 200) << path << ": " << reply.raw;
    }
}

}  // namespace
}  // namespace services::testing
