/*
 * Drives the backend's account routes over HTTP and compares the answers with what lies in its
 * database, its files on disk and its log. A test registers to get a token, then uses that token
 * to read the profile or to be refused. Some tests also reach past HTTP: they write balances on
 * the services' own connection, stop the services to read the database files, or restart them on
 * the same directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "BackendTestUtil.h"
#include "services/backend/Credentials.h"
#include "services/common/ServiceDb.h"
#include "services/common/ServiceLog.h"
#include "services/common/SqlStatement.h"

namespace services::testing {
namespace {

using BackendAccount = BackendTest;

// Reads the file unchanged, in binary. A file that cannot be opened gives an empty string, so an
// absent write-ahead log simply adds nothing to the search below.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(BackendAccount, RegistrationIssuesAnAccountWithDemoBalance) {
    Reply reply = client->Post("/api/v1/user/auth/register", "");
    ASSERT_EQ(reply.status, 200) << reply.raw;
    for (const char* key : {"timestamp", "errorCode", "data", "message"}) {
        EXPECT_TRUE(reply.body.contains(key)) << key;
    }
    std::string token = reply.body["data"]["token"];
    // 43 characters of the URL-safe alphabet is the length of 32 bytes in base64url without
    // padding.
    EXPECT_TRUE(std::regex_match(token, std::regex("[A-Za-z0-9_-]{43}"))) << token;

    Json me = client->Me(token);
    EXPECT_TRUE(std::regex_match(me["id"].get<std::string>(), std::regex("USR[0-9]{6}")));
    EXPECT_TRUE(std::regex_match(me["username"].get<std::string>(), std::regex("player[0-9]+")));
    EXPECT_EQ(me["amount"], 100000);

    std::string second = client->Register();
    EXPECT_NE(second, token);
    EXPECT_NE(client->Me(second)["id"], me["id"]);
}

TEST_F(BackendAccount, ProfileShowsEveryCommittedBalanceChangeAtOnce) {
    std::string token = client->Register();
    std::string id = client->Me(token)["id"];
    ServiceDb& db = services->Db();
    // Each change made the way the game server and the wallet make theirs: a committed write
    // on the shared connection, after which the very next profile must show it.
    for (std::int64_t cents : {1234500, 50, 0, 9900}) {
        // Reading before the write matters: if the backend kept an old answer, these reads would
        // have filled it, and the check after the commit would show the stale amount.
        EXPECT_EQ(client->Me(token)["amount"], client->Me(token)["amount"]) << "asked twice: the same answer";
        {
            // Lock and transaction live in this inner block, so the mutex is free again before the
            // next profile request goes to the server.
            std::lock_guard lock(db.Mutex());
            ServiceDb::Transaction tx(db);
            SqlStatement(db.Handle(), "UPDATE users SET balance_cents = ? WHERE id = ?").Bind(1, cents).Bind(2, id).Run();
            tx.Commit();
        }
        // The profile shows whole units and the column holds cents: 1234500 reads as 12345, and 50
        // as 0.5.
        EXPECT_EQ(client->Me(token)["amount"].get<double>() * 100, static_cast<double>(cents));
    }
    {
        // A change rolled back is not shown.
        std::lock_guard lock(db.Mutex());
        // Leaving the block without Commit rolls the change back, so the profile stays at 99, from
        // the last committed 9900 cents.
        ServiceDb::Transaction tx(db);
        SqlStatement(db.Handle(), "UPDATE users SET balance_cents = 1 WHERE id = ?").Bind(1, id).Run();
    }
    EXPECT_EQ(client->Me(token)["amount"], 99);
}

TEST_F(BackendAccount, DatabaseHoldsOnlyTheTokenHash) {
    std::string token = client->Register();
    {
        ServiceDb& db = services->Db();
        std::lock_guard lock(db.Mutex());
        SqlStatement select(db.Handle(), "SELECT token_hash FROM users");
        ASSERT_TRUE(select.Step());
        EXPECT_EQ(select.Text(0), Credentials::HashToken(token));
    }
    // The client goes first, then the services, so nothing is still writing when the files are
    // read. Recent rows may sit in the write-ahead log instead of the main file, hence both are
    // searched.
    client.reset();
    services->Stop();
    std::string bytes = FileBytes(dataDir + "/casino.db") + FileBytes(dataDir + "/casino.db-wal");
    EXPECT_EQ(bytes.find(token), std::string::npos);
}

TEST_F(BackendAccount, MissingOrUnknownTokenIsRefusedWithEnvelope) {
    std::string token = client->Register();
    const std::string paths[] = {
        "/api/v1/user/auth/me",
        "/api/v1/user/infos",
        "/api/v1/user/operators/products?page=0&gameTypeId=&productName=",
        "/api/v1/user/operators/games?size=5&page=0&gameTypeId=8",
        "/api/v1/user/main-balance-transactions/payment-method-details",
        "/api/v1/user/main-balance-transactions",
    };
    // The last two are near misses, one character too long and one too short, so a match on part
    // of a token would be caught.
    const std::string badTokens[] = {"", "not-a-token", token + "x", token.substr(1)};
    for (const std::string& path : paths) {
        for (const std::string& bad : badTokens) {
            Reply reply = client->Get(path, bad);
            EXPECT_EQ(reply.status, 401) << path << " with '" << bad << "'";
            EXPECT_EQ(reply.body.value("errorCode", ""), "UNAUTHORIZED") << reply.raw;
        }
        // The good token on the same path shows that the refusals above came from the token and
        // not from the query.
        EXPECT_EQ(client->Get(path, token).status, 200) << path;
    }
    // "Bearer " with nothing after it, as a client without a token sends.
    Reply empty = client->GetWithHeaders("/api/v1/user/auth/me", {{"Authorization", "Bearer "}});
    ASSERT_NE(empty.status, 0);
    EXPECT_EQ(empty.status, 401);
}

TEST_F(BackendAccount, PostsRefuseMissingTokenBeforeReadingBody) {
    const std::string posts[] = {
        "/api/v1/user/operators/launch-game",
        "/api/v1/user/operators/aos/launch-game",
        "/api/v1/user/main-balance-transactions/deposit",
        "/api/v1/user/main-balance-transactions/withdraw",
    };
    for (const std::string& path : posts) {
        // The empty object carries none of the fields these routes work with, yet the answer must
        // be 401: the token is judged before the body.
        Reply reply = client->Post(path, "{}");
        EXPECT_EQ(reply.status, 401) << path;
        EXPECT_TRUE(reply.body.contains("errorCode")) << reply.raw;
    }
}

TEST_F(BackendAccount, AccountsSurviveRestart) {
    std::string token = client->Register();
    Json before = client->Me(token);
    // The same data directory is handed to the new services, so both the token and the whole
    // profile must come from disk.
    Restart(TestOptions(dataDir));
    EXPECT_EQ(client->Me(token), before);
}

TEST_F(BackendAccount, RequestLogNamesPathAndStatusButNoCredential) {
    ::testing::internal::CaptureStdout();
    // Logging is turned on after the capture starts, so the request lines land in the captured
    // text, and off again before that text is taken.
    SLog::SetQuiet(false);
    std::string token = client->Register();
    client->Me(token);
    client->Get("/api/v1/user/auth/me", "wrong");
    // One connection, one server thread: this answer means the lines above are written.
    client->Get("/dev/requests");
    SLog::SetQuiet(true);
    std::string out = ::testing::internal::GetCapturedStdout();
    // The newline in the expected text pins the status as the end of the line, so nothing may
    // follow it.
    EXPECT_NE(out.find("[INFO] POST /api/v1/user/auth/register 200\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[INFO] GET /api/v1/user/auth/me 200\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[INFO] GET /api/v1/user/auth/me 401\n"), std::string::npos) << out;
    EXPECT_EQ(out.find(token), std::string::npos);
    EXPECT_EQ(out.find("Bearer"), std::string::npos);
}

}  // namespace
}  // namespace services::testing
