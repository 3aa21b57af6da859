/*
 * Tests how the backend treats connections, below the level of its routes: slow or idle clients,
 * oversized bodies, many requests on one connection and a port already taken. Raw connections send
 * incomplete or unusual HTTP that an ordinary client would not produce, and check both the answer
 * and whether the server closes. Tests that depend on a limit restart the server with a small
 * value first, so they finish within seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BackendTestUtil.h"
#include "RawHttpConnection.h"
#include "services/common/ServiceLog.h"

namespace services::testing {
namespace {

using namespace std::chrono_literals;

class BackendTransport : public BackendTest {
protected:
    // Takes a plain function pointer, so only lambdas without captures fit. The change is applied
    // to fresh test options, and limits it does not touch keep their defaults.
    void RestartWith(void (*change)(BackendLimits&)) {
        ServicesOptions options = TestOptions(dataDir);
        change(options.backendLimits);
        Restart(options);
    }
    // The backend's address ends in a slash, which is cut off before the port is read.
    int Port() const { return PortOf(services->BackendUrl().substr(0, services->BackendUrl().size() - 1)); }
    std::unique_ptr<RawHttpConnection> Connect() { return std::make_unique<RawHttpConnection>(Port()); }
};

// The status follows the nine characters of the version and space, so "HTTP/1.1 404 Not Found"
// gives 404. Text that does not start that way, including an empty answer, gives 0.
int StatusOf(const std::string& answer) {
    if (answer.rfind("HTTP/1.1 ", 0) != 0) return 0;
    return std::stoi(answer.substr(9, 3));
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST_F(BackendTransport, SlowConnectionsLeaveRoomForOthers) {
    // More half-sent requests than a thread-per-connection server has threads.
    std::vector<std::unique_ptr<RawHttpConnection>> slow;
    // Each head lacks its closing blank line, so the server has to keep waiting on all 64
    // connections while the quick client is served.
    for (int i = 0; i < 64; ++i) {
        slow.push_back(Connect());
        ASSERT_TRUE(slow.back()->Send("GET /api/v1/user/auth/me HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    BackendClient quick(services->BackendUrl());
    // Makes a starved server show up as a failed request after three seconds instead of a hanging
    // test.
    quick.SetReadTimeout(3);
    std::string token = quick.Register();
    EXPECT_EQ(quick.Get("/api/v1/user/auth/me", token).status, 200);
}

// Separates two bounds: requestSeconds covers a whole request head however steadily it arrives,
// and idleSeconds covers silence, both before the first request and between requests.
TEST_F(BackendTransport, RequestHeadHasOneDeadlineAndIdleConnectionsEnd) {
    RestartWith([](BackendLimits& limits) {
        limits.requestSeconds = 1.0;
        limits.idleSeconds = 0.5;
    });
    // One header line every 200 ms keeps every single read short but never ends the head.
    auto dripping = Connect();
    ASSERT_TRUE(dripping->Send("GET /api/v1/user/infos HTTP/1.1\r\n"));
    auto start = std::chrono::steady_clock::now();
    bool closed = false;
    while (!closed && std::chrono::steady_clock::now() - start < 4s) {
        // The result is ignored because the server may already have closed. Lines come about every
        // 200 ms, inside the 0.5 s idle bound, so only the 1 s bound on the whole head can end
        // this connection.
        dripping->Send("X-Slow: 1\r\n");
        closed = dripping->ClosedWithin(200ms);
    }
    EXPECT_TRUE(closed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);

    auto idle = Connect();
    EXPECT_TRUE(idle->ClosedWithin(2500ms));
    // A kept-alive connection gets the same bound between its requests.
    auto kept = Connect();
    ASSERT_TRUE(kept->Send("GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_EQ(StatusOf(kept->ReadUntil("\r\n\r\n", 2s)), 404);
    EXPECT_TRUE(kept->ClosedWithin(2500ms));
}

TEST_F(BackendTransport, DeclaredBodyAboveTheLimitIsRefusedUnread) {
    RestartWith([](BackendLimits& limits) { limits.maxBodyBytes = 1024; });
    const std::string deposit = "POST /api/v1/user/main-balance-transactions/deposit HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/json\r\n";
    struct Case {
        const char* what;
        std::string head;
    };
    // None of these requests is complete, so the server must answer from the declared length or
    // the bytes so far. The chunk size 800 is hexadecimal, 2048 bytes against a limit of 1024, and
    // the closing zero chunk is left out.
    const Case cases[] = {
        {"200 MB declared, nothing sent", deposit + "Content-Length: 200000000\r\n\r\n"},
        {"asks to continue first", deposit + "Content-Length: 1025\r\nExpect: 100-continue\r\n\r\n"},
        {"chunked past the limit", deposit + "Transfer-Encoding: chunked\r\n\r\n800\r\n" + std::string(2048, ' ') + "\r\n"},
    };
    for (const Case& c : cases) {
        auto connection = Connect();
        ASSERT_TRUE(connection->Send(c.head));
        std::string answer = connection->ReadUntil("}", 3s);
        EXPECT_EQ(StatusOf(answer), 413) << c.what << ": " << answer;
        // An interim 100 Continue would invite the client to send the very body being refused.
        EXPECT_EQ(answer.find("100 Continue"), std::string::npos) << c.what;
        EXPECT_NE(answer.find("\"errorCode\":\"PAYLOAD_TOO_LARGE\""), std::string::npos) << c.what;
        // The connection has to end, because leftover body bytes would otherwise be read as the
        // next request.
        EXPECT_TRUE(connection->ClosedWithin(3s)) << c.what;
    }
    // At the limit the body is read and the route decides (no token here: 401).
    std::string atLimit(1024, ' ');
    atLimit.front() = '{';
    atLimit.back() = '}';
    // Two braces around 1022 spaces make exactly 1024 bytes. One more space gives 413 instead of
    // 401, so size is judged before the missing token.
    EXPECT_EQ(client->Post("/api/v1/user/main-balance-transactions/deposit", atLimit).status, 401);
    EXPECT_EQ(client->Post("/api/v1/user/main-balance-transactions/deposit", atLimit + " ").status, 413);
}

TEST_F(BackendTransport, OneConnectionCarriesManyRequests) {
    std::string token = client->Register();
    auto connection = Connect();
    std::string request = "GET /api/v1/user/auth/me HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token + "\r\n\r\n";
    std::string pipelined;
    for (int i = 0; i < 20; ++i) pipelined += request;
    // The first twenty requests leave in one piece, before any answer is read; the other twenty
    // follow in separate sends. The server must keep requests that arrive together apart and
    // answer each one.
    ASSERT_TRUE(connection->Send(pipelined));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(connection->Send(request));
    // Forty answers, the last one ends with the envelope's closing brace.
    auto end = std::chrono::steady_clock::now() + 5s;
    while (Count(connection->Received(), "HTTP/1.1 200 OK") < 40 && std::chrono::steady_clock::now() < end) {
        // The awaited byte does not occur in these answers, so the call simply collects what
        // arrives for 100 ms and the loop counts again.
        connection->ReadUntil("\x01", 100ms);
    }
    EXPECT_EQ(Count(connection->Received(), "HTTP/1.1 200 OK"), 40);
    EXPECT_EQ(connection->Received().find("Connection: close"), std::string::npos);
    EXPECT_FALSE(connection->ClosedWithin(100ms));
}

TEST_F(BackendTransport, SecondServerOnAPortInUseRefusesToStart) {
    ServicesOptions second = TestOptions(FreshDir("second"));
    second.backendPort = Port();
    // The message checked below has to reach standard output, so this server may not be quiet. The
    // log switch is static, which is why it is set back right after Start.
    second.quiet = false;
    ::testing::internal::CaptureStdout();
    CasinoServices intruder(second);
    bool started = intruder.Start();
    SLog::SetQuiet(true);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(started);
    EXPECT_NE(out.find("port " + std::to_string(Port()) + " is already in use"), std::string::npos) << out;
    // The first one still serves.
    client->Register();
    // The second server had its own data directory, which TearDown does not know about.
    std::filesystem::remove_all(second.dataDir);
}

}  // namespace
}  // namespace services::testing
