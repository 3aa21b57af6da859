// Money moves once per player action: a request that carries an Idempotency-Key is booked at
// most once, however often it arrives, and every repeat gets the first answer.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "BackendTestUtil.h"
#include "services/backend/ApiError.h"
#include "services/backend/IdempotencyStore.h"
#include "services/backend/KeyCleaner.h"
#include "services/backend/TimeText.h"
#include "services/common/ServiceDb.h"

namespace services::testing {
namespace {

// A GET on this path lists the account's transactions; "/withdraw" and "/deposit" below it book
// new ones.
const std::string kWallet = "/api/v1/user/main-balance-transactions";

// The default code has the six digits a deposit needs. Code and account are parameters because
// together they decide whether a deposit counts as a repeat of an earlier one.
Json DepositBody(int amount, const std::string& code = "123456", const std::string& account = "09123456789") {
    return {{"amount", amount}, {"paymentMethodDetailId", 1}, {"accountNumber", account},
            {"accountName", "Mg Mg"}, {"transactionCode", code}};
}

Json WithdrawBody(int amount) {
    return {{"amount", amount}, {"paymentMethodId", 1}, {"accountNumber", "09111222333"}, {"accountName", "Mg Mg"}};
}

// Runs against real services with one signed-in account that starts at 100000. The tests send
// keyed requests, then compare the answers, the balance and the number of booked rows: an answer
// alone would not show a second booking.
class BackendIdempotency : public SignedInBackendTest {
protected:
    // Without who the request goes out as the fixture's own account; a test passes another token
    // to try the same key from a stranger.
    Reply Send(const std::string& path, const Json& body, const std::string& key, const std::string& who = "") {
        return client->PostWithHeaders(kWallet + path, body.dump(), who.empty() ? token : who, {{"Idempotency-Key", key}});
    }
    std::size_t Rows() { return client->Get(kWallet, token).body["data"]["content"].size(); }
    // The dev endpoint takes a user id instead of a token, so the id is looked up first. A failed
    // ASSERT in here leaves only this helper, and the calling test goes on.
    void SetBalance(double amount) {
        Json body = {{"userId", client->Me(token)["id"]}, {"amount", amount}};
        ASSERT_EQ(client->Post("/dev/balance", body.dump()).status, 200);
    }
};

TEST_F(BackendIdempotency, RepeatGetsTheFirstAnswerAndBooksNothing) {
    struct Case {
        const char* path;
        Json body;
        double balanceAfter;  // once the deposit is credited
    };
    // The cases run in order on one account, so the balances build on each other: 100000 - 1000 =
    // 99000, then 99000 + 5000 = 104000.
    const Case cases[] = {{"/withdraw", WithdrawBody(1000), 99000}, {"/deposit", DepositBody(5000), 104000}};
    std::size_t rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string key = std::string("key-of-") + c.path;
        Reply first = Send(c.path, c.body, key);
        ASSERT_EQ(first.status, 200) << first.raw;
        // The body as another client writes it: same members, another order and spacing.
        Json reordered = Json::parse(c.body.dump());
        // The indented dump has other bytes but the same JSON value. It must still count as the
        // same request, so a comparison of the raw body text would fail here.
        Reply again = client->PostWithHeaders(kWallet + c.path, reordered.dump(2), token, {{"Idempotency-Key", key}});
        EXPECT_EQ(again.status, 200);
        EXPECT_EQ(again.raw, first.raw) << "a repeat gets the very first answer";
        // A deposit is credited only when it is settled, so this has to come before the balance is
        // read.
        client->Post("/dev/deposits/settle", "");
        // Two requests were sent in this round, but the row count may grow by one only.
        EXPECT_EQ(Rows(), ++rows);
        EXPECT_EQ(Balance(), c.balanceAfter);
    }
}

TEST_F(BackendIdempotency, SameKeyWithAnotherRequestIsRefused) {
    ASSERT_EQ(Send("/withdraw", WithdrawBody(1000), "k-1").status, 200);
    Reply otherAmount = Send("/withdraw", WithdrawBody(2000), "k-1");
    EXPECT_EQ(otherAmount.status, 422) << otherAmount.raw;
    EXPECT_EQ(otherAmount.body["errorCode"], "IDEMPOTENCY_KEY_REUSED");
    // A key is bound to the amount, the endpoint and the account it first came with; a change in
    // any one of them is refused with 422. This holds across accounts too: the stranger below
    // can't use "k-1" although that account never sent it.
    EXPECT_EQ(Send("/deposit", DepositBody(5000), "k-1").status, 422) << "another endpoint";
    std::string stranger = client->Register();
    Reply otherAccount = Send("/withdraw", WithdrawBody(1000), "k-1", stranger);
    EXPECT_EQ(otherAccount.status, 422) << "another account never reads this account's answer";
    EXPECT_EQ(client->Me(stranger)["amount"], 100000);
    // Only the first request moved money: 100000 - 1000 here, while the stranger still has the
    // full 100000.
    EXPECT_EQ(Balance(), 99000);
    EXPECT_EQ(Rows(), 1u);
}

TEST_F(BackendIdempotency, FiftyConcurrentRepeatsBookOnce) {
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::set<std::string> answers;
    std::atomic<int> ok{0};
    for (int i = 0; i < 50; ++i) {
        threads.emplace_back([&] {
            // Each thread has a client of its own. What the threads share is the token, which they
            // only read, the atomic counter, and the set, which is guarded by the mutex.
            BackendClient own(services->BackendUrl());
            Reply reply = own.PostWithHeaders(kWallet + "/withdraw", WithdrawBody(1000).dump(), token,
                                              {{"Idempotency-Key", "one-tap"}});
            if (reply.status != 200) return;
            ++ok;
            std::lock_guard lock(mutex);
            answers.insert(reply.raw);
        });
    }
    // The lambdas hold references to locals of this test, so all threads must end before the
    // results are read and before those locals go away.
    for (auto& t : threads) t.join();
    // All fifty must succeed: a repeat that arrives while the first is still being booked gets
    // that answer too, not an error. Booked fifty times, the balance would be 50000 instead of
    // 99000.
    EXPECT_EQ(ok, 50);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Balance(), 99000);
    EXPECT_EQ(Rows(), 1u);
}

// A refusal is the action's answer too: the repeat of a withdrawal refused for the balance is
// refused alike, even once the balance would cover it, so one action never turns into two.
TEST_F(BackendIdempotency, RefusalIsKeptAsTheAnswer) {
    Reply refused = Send("/withdraw", WithdrawBody(200000), "big");
    ASSERT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["errorCode"], "INSUFFICIENT_BALANCE");
    // Now the balance would cover the withdrawal, so a server that judged the repeat afresh would
    // answer 200 and pay out.
    SetBalance(500000);
    Reply again = Send("/withdraw", WithdrawBody(200000), "big");
    EXPECT_EQ(again.status, 400);
    EXPECT_EQ(again.raw, refused.raw);
    EXPECT_EQ(Balance(), 500000);
    EXPECT_EQ(Send("/withdraw", WithdrawBody(200000), "big-again").status, 200) << "a new tap is a new action";
}

TEST_F(BackendIdempotency, MalformedKeysAreRefused) {
    // One key is too long at 129 characters, one contains a space and one has bytes outside ASCII.
    for (const std::string& key : {std::string(129, 'a'), std::string("with space"), std::string("caf\xc3\xa9")}) {
        Reply reply = Send("/withdraw", WithdrawBody(1000), key);
        EXPECT_EQ(reply.status, 400) << key;
        EXPECT_EQ(reply.body["errorCode"], "BAD_IDEMPOTENCY_KEY");
    }
    // A malformed key stops the whole request; the withdrawal is not carried out as if it had come
    // without a key.
    EXPECT_EQ(Balance(), 100000);
}

// A retried launch gets the session signed the first time, not a second one.
TEST_F(BackendIdempotency, RepeatedLaunchGetsTheFirstSignature) {
    Json slot = {{"gameCode", "torvan"}};
    std::string path = "/api/v1/user/operators/aos/launch-game";
    Reply first = client->PostWithHeaders(path, slot.dump(), token, {{"Idempotency-Key", "launch-1"}});
    ASSERT_EQ(first.status, 200) << first.raw;
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // a new launch would sign another time
    Reply again = client->PostWithHeaders(path, slot.dump(), token, {{"Idempotency-Key", "launch-1"}});
    EXPECT_EQ(again.raw, first.raw);
    // Proves that the wait was long enough: a new key gets another signing time, so the equal
    // answers above can't come from two launches within the same second.
    Reply fresh = client->PostWithHeaders(path, slot.dump(), token, {{"Idempotency-Key", "launch-2"}});
    EXPECT_NE(fresh.body["data"]["time"], first.body["data"]["time"]);
}

// Six digits tell one payment from another: a report without them is refused, and a repeat is
// the same code from the same payer's account.
TEST_F(BackendIdempotency, DepositNeedsSixDigitsAndRepeatsCompareCodeAndAccount) {
    // The last code is six characters long but holds only five digits, so checking the length
    // alone would let it through.
    for (const char* code : {"", "12345", "1234567", "12a456", " 12345"}) {
        Reply reply = client->Post(kWallet + "/deposit", DepositBody(5000, code).dump(), token);
        EXPECT_EQ(reply.status, 400) << "'" << code << "' " << reply.raw;
        EXPECT_EQ(reply.body["errorCode"], "INVALID_TRANSACTION_CODE");
        EXPECT_FALSE(reply.body["message"].get<std::string>().empty());
    }
    Json missing = DepositBody(5000);
    missing.erase("transactionCode");
    EXPECT_EQ(client->Post(kWallet + "/deposit", missing.dump(), token).status, 400);
    EXPECT_EQ(Rows(), 0u);

    struct Repeat {
        const char* code;
        const char* account;
        int status;
    };
    ASSERT_EQ(client->Post(kWallet + "/deposit", DepositBody(5000, "111111").dump(), token).status, 200);
    // Compared with the deposit just booked under the default account: same code and account is a
    // conflict, while another account or another code makes it a new payment. These requests carry
    // no idempotency key, so the 409 comes from the payment data alone.
    for (const Repeat& r : {Repeat{"111111", "09123456789", 409}, Repeat{"111111", "09555000111", 200},
                            Repeat{"222222", "09123456789", 200}}) {
        Reply reply = client->Post(kWallet + "/deposit", DepositBody(5000, r.code, r.account).dump(), token);
        EXPECT_EQ(reply.status, r.status) << r.code << " " << r.account << " " << reply.raw;
    }
}

TEST(IdempotencyKeys, ExpiredKeysAreRemovedInTheBackground) {
    std::string dir = FreshDir("keys");
    {
        // The inner block closes the database before its directory is removed at the end.
        ServiceDb db(dir + "/casino.db");
        IdempotencyStore keys(db);
        std::int64_t now = TimeText::NowMs();
        // The cleaner works on the same store in the background, so each Record and Find runs
        // under the database mutex. It is released after every call, which lets the cleaner get in
        // between the polls of WaitFor.
        auto record = [&](const std::string& key, std::int64_t at) {
            std::lock_guard lock(db.Mutex());
            keys.Record({key, "u1", "d"}, {200, "{}"}, at);
        };
        auto stored = [&](const std::string& key) {
            std::lock_guard lock(db.Mutex());
            return keys.Find({key, "u1", "d"}).has_value();
        };
        // One second past the keeping time, so it is already due at the first sweep.
        record("old", now - IdempotencyStore::kKeepMs - 1000);
        record("a-day-old", now - 24LL * 60 * 60 * 1000);
        record("new", now);
        KeyCleaner cleaner(keys, 0.05);
        cleaner.Start();
        EXPECT_TRUE(WaitFor([&] { return !stored("old"); }));
        // Checked only after "old" has gone: by then a sweep has run, so the keys still present
        // were spared and not merely unvisited.
        EXPECT_TRUE(stored("a-day-old")) << "kept at least a day";
        EXPECT_TRUE(stored("new"));
        cleaner.Stop();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace services::testing
