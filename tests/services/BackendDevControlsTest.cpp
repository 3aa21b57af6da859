/*
 * Exercises the backend's /dev routes, which set a balance, list or clear the recorded requests
 * and plan failures. Each effect is checked from the player's side where there is one, by reading
 * the profile after the call. The last test restarts the services with the flag off and expects
 * the same routes to be gone.
 */
#include <gtest/gtest.h>

#include "BackendTestUtil.h"

namespace services::testing {
namespace {

using BackendDevControls = BackendTest;

TEST_F(BackendDevControls, SetBalanceChangesTheStoredBalance) {
    std::string token = client->Register();
    std::string userId = client->Me(token)["id"];
    struct Case {
        Json amount;
        int status;
        double shown;
    };
    // The order matters: the two refused amounts expect 50, the balance the row before them left.
    // The string "9" is refused and not converted to a number.
    const Case cases[] = {{0, 200, 0}, {1234.75, 200, 1234.75}, {50, 200, 50}, {-1, 400, 50}, {"9", 400, 50}};
    for (const Case& c : cases) {
        Json body = {{"userId", userId}, {"amount", c.amount}};
        EXPECT_EQ(client->Post("/dev/balance", body.dump()).status, c.status) << c.amount;
        // Exact comparison of doubles works because 1234.75 has an exact binary form.
        EXPECT_EQ(client->Me(token)["amount"].get<double>(), c.shown) << c.amount;
    }
    Json unknown = {{"userId", "USR999999"}, {"amount", 5}};
    EXPECT_EQ(client->Post("/dev/balance", unknown.dump()).status, 404);
}

TEST_F(BackendDevControls, RequestLogShowsShapeNeverCredentials) {
    // Clearing first makes the indexes below count from this test's own calls: register, profile,
    // withdraw.
    client->Delete("/dev/requests");
    std::string token = client->Register();
    client->Me(token);
    client->Post("/api/v1/user/main-balance-transactions/withdraw", R"({"amount":1000})", token);
    Reply log = client->Get("/dev/requests");
    ASSERT_EQ(log.status, 200);
    const Json& entries = log.body["data"];
    ASSERT_EQ(entries.size(), 3u) << log.raw;  // dev/ calls are not listed
    EXPECT_EQ(entries[0]["method"], "POST");
    EXPECT_EQ(entries[0]["path"], "/api/v1/user/auth/register");
    EXPECT_EQ(entries[0]["authorization"], false);
    EXPECT_EQ(entries[0]["bodyLength"], 0);
    EXPECT_EQ(entries[1]["path"], "/api/v1/user/auth/me");
    EXPECT_EQ(entries[1]["authorization"], true);
    // The withdraw body {"amount":1000} is 15 characters long. The log gives its length, as it
    // gives a mere true or false for the authorization header.
    EXPECT_EQ(entries[2]["bodyLength"], 15);
    EXPECT_EQ(log.raw.find(token), std::string::npos);
    EXPECT_EQ(log.raw.find("Bearer"), std::string::npos);

    client->Delete("/dev/requests");
    EXPECT_TRUE(client->Get("/dev/requests").body["data"].empty());
}

TEST_F(BackendDevControls, PlannedFaultFailsTheNextCallsOnly) {
    std::string token = client->Register();
    // Two failures are planned, so the first two profile calls answer 500 and the third, with the
    // same token, is served normally.
    Json fault = {{"method", "GET"}, {"path", "/api/v1/user/auth/me"}, {"status", 500}, {"times", 2}};
    ASSERT_EQ(client->Post("/dev/fail", fault.dump()).status, 200);
    for (int i = 0; i < 2; ++i) {
        Reply reply = client->Get("/api/v1/user/auth/me", token);
        EXPECT_EQ(reply.status, 500);
        EXPECT_TRUE(reply.body.contains("errorCode"));
    }
    EXPECT_EQ(client->Get("/api/v1/user/auth/me", token).status, 200);
    // A planned fault must be an error status, so 200 is refused.
    EXPECT_EQ(client->Post("/dev/fail", R"({"method":"GET","path":"/x","status":200})").status, 400);
}

TEST_F(BackendDevControls, WithoutTheFlagDevRoutesAreNotThere) {
    // Restarts on the same data directory, changing just the flag from the usual test options.
    ServicesOptions options = TestOptions(dataDir);
    options.devControls = false;
    Restart(options);
    std::string token = client->Register();
    std::string userId = client->Me(token)["id"];
    Json body = {{"userId", userId}, {"amount", 1}};
    EXPECT_EQ(client->Post("/dev/balance", body.dump()).status, 404);
    EXPECT_EQ(client->Get("/dev/requests").status, 404);
    EXPECT_EQ(client->Post("/dev/infos", "{}").status, 404);
    // The starting balance is untouched, so the refused call did not change it behind its 404.
    EXPECT_EQ(client->Me(token)["amount"], 100000);
}

}  // namespace
}  // namespace services::testing
