/*
 * Runs the backend with tightened limits and checks what it refuses and what stays unchanged
 * afterwards. The wallet test goes through the HTTP endpoints and then reads balance and history
 * to show that a refused request left no trace. The two restarting tests reuse the fixture's data
 * directory, so the account's token still works under the new options. RegistrationLimiter is also
 * driven directly with made-up times, which checks its refill arithmetic without sleeping. The log
 * test writes through the backend's own database connection and watches the file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "BackendTestUtil.h"
#include "services/backend/RegistrationLimiter.h"
#include "services/common/ServiceDb.h"

namespace services::testing {
namespace {

using namespace std::chrono_literals;

const std::string kWallet = "/api/v1/user/main-balance-transactions";

class BackendLimitsTest : public SignedInBackendTest {};

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST_F(BackendLimitsTest, OverlongTextFieldsAreRefusedAndStoreNothing) {
    Json deposit = {{"amount", 5000}, {"paymentMethodDetailId", 1}, {"accountNumber", "09123456789"},
                    {"accountName", "Mg Mg"}, {"transactionCode", "123456"}};
    Json withdraw = {{"amount", 1000}, {"paymentMethodId", 1}, {"accountNumber", "09111222333"}, {"accountName", "Mg Mg"}};
    struct Case {
        const char* path;
        Json body;
        const char* key;
    };
    // Each case names the one field to spoil. The bodies are otherwise acceptable, so a refusal
    // can only come from that field's length.
    const Case cases[] = {
        {"/deposit", deposit, "accountName"},
        {"/deposit", deposit, "accountNumber"},
        {"/deposit", deposit, "transactionCode"},
        {"/withdraw", withdraw, "accountName"},  // refused after the debit: rolled back with it
        {"/withdraw", withdraw, "accountNumber"},
    };
    for (const Case& c : cases) {
        Json body = c.body;
        // One character past the limit of 128, the shortest text that must be refused. Digits keep
        // the account number plausible apart from its length.
        body[c.key] = std::string(129, '7');
        Reply reply = client->Post(kWallet + c.path, body.dump(), token);
        EXPECT_EQ(reply.status, 400) << c.path << " " << c.key << " " << reply.raw;
        EXPECT_EQ(reply.body.value("errorCode", ""), "TEXT_TOO_LONG") << reply.raw;
    }
    // Settles pending deposits now. Without this, a wrongly stored deposit could still be waiting
    // out its delay and the balance check would pass regardless.
    client->Post("/dev/deposits/settle", "");
    EXPECT_EQ(Balance(), 100000);
    EXPECT_TRUE(client->Get(kWallet, token).body["data"]["content"].empty());

    // The limit counts characters, not bytes: 128 Burmese letters (384 bytes) are a name.
    Json burmese = deposit;
    // Each letter is three bytes in UTF-8, so a limit counted in bytes would refuse this name.
    burmese["accountName"] = Repeat("\xe1\x80\x80", 128);
    Reply accepted = client->Post(kWallet + "/deposit", burmese.dump(), token);
    ASSERT_EQ(accepted.status, 200) << accepted.raw;
    EXPECT_EQ(accepted.body["data"]["accountName"], burmese["accountName"]);
}

TEST_F(BackendLimitsTest, RegistrationsPerAddressAreRateLimited) {
    ServicesOptions options = TestOptions(dataDir);
    options.backendLimits.registrationsPerMinute = 3;
    Restart(options);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client->Post("/api/v1/user/auth/register", "").status, 200) << i;
    Reply refused = client->Post("/api/v1/user/auth/register", "");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.body.value("errorCode", ""), "TOO_MANY_REQUESTS") << refused.raw;
    EXPECT_FALSE(refused.body.contains("data") && refused.body["data"].is_object());
    // Existing accounts are untouched by the limit.
    EXPECT_EQ(client->Get("/api/v1/user/auth/me", token).status, 200);
}

TEST(RegistrationLimiter, RefillsEvenlyPerAddress) {
    using Clock = RegistrationLimiter::Clock;
    Clock::time_point t0{};
    RegistrationLimiter limiter(3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("10.0.0.1", t0)) << i;
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0));
    EXPECT_TRUE(limiter.Allow("10.0.0.2", t0)) << "another address has its own allowance";
    // Three a minute is one every 20 seconds. At 19 s only 0.95 of a registration has come back,
    // and this refusal must not discard that fraction, or the call at 20 s would fail too.
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0 + 19s));
    EXPECT_TRUE(limiter.Allow("10.0.0.1", t0 + 20s)) << "one a third of a minute";
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0 + 21s));
    // A long pause fills the bucket only to the minute's allowance.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("10.0.0.1", t0 + 1h)) << i;
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0 + 1h));

    // An allowance of zero means no limit at all, not that every registration is refused.
    RegistrationLimiter unlimited(0);
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(unlimited.Allow("10.0.0.1", t0));
}

TEST_F(BackendLimitsTest, WriteAheadLogIsTruncatedPeriodically) {
    ServicesOptions options = TestOptions(dataDir);
    options.backendLimits.walCheckpointSeconds = 0.2;
    Restart(options);
    const std::string wal = dataDir + "/casino.db-wal";
    {
        // One large transaction grows the log far past its usual size.
        ServiceDb& db = services->Db();
        // The mutex is held until the log has been measured, and the block ends before the wait
        // for truncation begins.
        std::lock_guard lock(db.Mutex());
        db.Exec("CREATE TABLE IF NOT EXISTS bulk(data BLOB); BEGIN;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                " INSERT INTO bulk SELECT randomblob(4096) FROM n; COMMIT; DELETE FROM bulk;");
        // 2000 rows of 4096 random bytes are 8,192,000 bytes of data, well above the 4,194,304
        // asked for here.
        EXPECT_GT(std::filesystem::file_size(wal), 4u * 1024 * 1024);
    }
    // An ordinary SQLite checkpoint leaves the log file at its size for reuse, so only a
    // truncating one brings it to zero.
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::file_size(wal) == 0; }, 5s)) << std::filesystem::file_size(wal);
    EXPECT_EQ(client->Get("/api/v1/user/auth/me", token).status, 200);
}

}  // namespace
}  // namespace services::testing
