#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <string>

#include "support/HttpTestServer.h"
#include "net/http/HttpClient.h"

using namespace std::chrono_literals;
using testnet::HttpTestServer;
using testnet::PollUntil;
using testnet::TestConnection;
using testnet::TestRequest;

namespace {

net::HttpRequestSpec Get(std::string url) {
    net::HttpRequestSpec requestSpec;
    requestSpec.url = std::move(url);
    return requestSpec;
}

// Runs one request to completion the way the frame loop does.
net::HttpRequestHandle Fetch(net::HttpClient& client, net::HttpRequestSpec requestSpec) {
    auto request = client.Start(std::move(requestSpec));
    // Not fatal, since a function that returns a value cannot use ASSERT. The handle is returned
    // even when the wait failed.
    EXPECT_TRUE(PollUntil(client, [&] { return request.Done(); })) << "request never finished";
    return request;
}

// The reply is captured by value because the handler outlives this call. The server is built
// directly in the caller's variable, so returning it needs no copy or move.
HttpTestServer Canned(std::string reply) {
    return HttpTestServer([reply](TestConnection& c, const TestRequest&) {
        c.Send(reply);
        return true;
    });
}

}  // namespace

TEST(Http, SuccessGivesStatusAndBody) {
    auto server = Canned(HttpTestServer::Reply(200, R"({"data":{"id":"7"}})"));
    net::HttpClient client;
    auto request = Fetch(client, Get(server.Url("/api/v1/user/auth/me")));
    EXPECT_TRUE(request.Succeeded());
    EXPECT_EQ(request.Status(), 200);
    EXPECT_EQ(request.Body(), R"({"data":{"id":"7"}})");
    EXPECT_EQ(request.Error(), "");
    // A finished transfer no longer counts as active, even though its handle is still alive.
    EXPECT_EQ(client.Active(), 0u);
    EXPECT_EQ(server.Requests().at(0).target, "/api/v1/user/auth/me");
}

// Any complete answer keeps its status and body, but from 400 up it counts as failed, with an
// error text such as "HTTP 401". The body has to survive because it can hold the server's own
// error message.
TEST(Http, ErrorStatusIsFailureButKeepsBody) {
    struct Case {
        int status;
        std::string body;
    };
    for (const Case& c : {Case{400, R"({"errorCode":"E1","message":"bad"})"}, Case{401, R"({"message":"expired"})"},
                          Case{404, ""}, Case{500, "<html>oops</html>"}, Case{503, ""}}) {
        SCOPED_TRACE(c.status);
        auto server = Canned(HttpTestServer::Reply(c.status, c.body));
        net::HttpClient client;
        auto request = Fetch(client, Get(server.Url()));
        EXPECT_FALSE(request.Succeeded());
        EXPECT_EQ(request.Status(), c.status);
        EXPECT_EQ(request.Error(), "HTTP " + std::to_string(c.status));
        EXPECT_EQ(request.Body(), c.body);
    }
}

TEST(Http, RefusedConnectionIsFailureWithoutStatus) {
    net::HttpClient client;
    auto request = Fetch(client, Get("http://127.0.0.1:" + std::to_string(HttpTestServer::ClosedPort()) + "/"));
    EXPECT_FALSE(request.Succeeded());
    // Zero stands for "no HTTP answer at all", which tells a transport failure apart from an error
    // status.
    EXPECT_EQ(request.Status(), 0);
    EXPECT_FALSE(request.Error().empty());
}

TEST(Http, AddressWithoutWebSchemeFailsAtOnce) {
    // An unset base URL must not turn into a lookup of some host named "api".
    net::HttpClient client;
    for (const char* url : {"api/v1/user/auth/me", "ftp://127.0.0.1/x", "file:///etc/passwd", ""}) {
        auto request = client.Start(Get(url));
        // Checked without a single Poll: a rejected address has to be finished by the time Start
        // returns.
        EXPECT_TRUE(request.Done()) << url;
        EXPECT_FALSE(request.Succeeded()) << url;
    }
    EXPECT_EQ(client.Active(), 0u);
}

TEST(Http, SilentServerTimesOut) {
    HttpTestServer server([](TestConnection& c, const TestRequest&) {
        c.HoldUntilClosed();
        return false;
    });
    // The handler never answers, so this 300 ms limit is what ends the request.
    net::HttpClient client({.transferTimeoutMs = 300});
    auto request = Fetch(client, Get(server.Url()));
    EXPECT_FALSE(request.Succeeded());
    EXPECT_EQ(request.Status(), 0);
    EXPECT_NE(request.Error().find("timed out"), std::string::npos) << request.Error();
}

TEST(Http, StalledTransferIsFailure) {
    HttpTestServer server([](TestConnection& c, const TestRequest&) {
        // Announces 100 bytes and sends 10, so the transfer has begun well and then hangs.
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
        c.HoldUntilClosed();
        return false;
    });
    // After the first 10 bytes nothing more comes, so the rate stays below 1000 bytes a second for
    // the one second allowed. The error text checked below tells this limit apart from the overall
    // timeout.
    net::HttpClient client({.lowSpeedBytesPerSec = 1000, .lowSpeedSeconds = 1});
    auto request = Fetch(client, Get(server.Url()));
    EXPECT_FALSE(request.Succeeded());
    EXPECT_NE(request.Error().find("too slow"), std::string::npos) << request.Error();
}

// Status 200 arrives before the break, so the status alone does not prove success. The cases stop
// at 8 of 50 announced bytes, after a whole chunk but without the closing zero chunk, and 4 bytes
// into a chunk of hex 20, which is 32.
TEST(Http, CutBodyIsFailure) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : {Case{"short Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n{\"data\":"},
                          Case{"cut chunked body", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8\r\n{\"data\":\r\n"},
                          Case{"cut inside a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n20\r\n{\"da"}}) {
        SCOPED_TRACE(c.name);
        HttpTestServer server([&](TestConnection& conn, const TestRequest&) {
            conn.Send(c.bytes);
            return false;  // hang up mid-answer
        });
        net::HttpClient client;
        auto request = Fetch(client, Get(server.Url()));
        EXPECT_FALSE(request.Succeeded());
        EXPECT_EQ(request.Status(), 200);
        EXPECT_FALSE(request.Error().empty());
    }
}

// One byte decides: 1024 passes and 1025 fails. The limit is tried with a Content-Length, which
// gives the size away in advance, and with chunks, where the total shows only as the data comes
// in.
TEST(Http, BodyLimitIsEnforcedWithAndWithoutLength) {
    const std::string atLimit(1024, 'x');
    const std::string overLimit(1025, 'x');
    auto chunked = [](const std::string& body) {
        // An odd size leaves the extra byte in the second half: 1025 becomes 512 and 513, sent
        // with the chunk sizes 200 and 201.
        std::string half = body.substr(0, body.size() / 2), rest = body.substr(body.size() / 2);
        auto chunk = [](const std::string& part) {
            char size[16];
            // Chunk sizes are written in hexadecimal, hence %zx.
            std::snprintf(size, sizeof size, "%zx", part.size());
            return std::string(size) + "\r\n" + part + "\r\n";
        };
        return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk(half) + chunk(rest) + "0\r\n\r\n";
    };
    struct Case {
        const char* name;
        std::string reply;
        bool succeeds;
    };
    for (const Case& c : {Case{"announced, at limit", HttpTestServer::Reply(200, atLimit, "text/plain"), true},
                          Case{"announced, over limit", HttpTestServer::Reply(200, overLimit, "text/plain"), false},
                          Case{"chunked, at limit", chunked(atLimit), true},
                          Case{"chunked, over limit", chunked(overLimit), false}}) {
        SCOPED_TRACE(c.name);
        auto server = Canned(c.reply);
        net::HttpClient client({.maxBodyBytes = 1024});
        auto request = Fetch(client, Get(server.Url()));
        EXPECT_EQ(request.Succeeded(), c.succeeds) << request.Error();
        if (!c.succeeds) {
            EXPECT_NE(request.Error().find("larger than 1024"), std::string::npos) << request.Error();
        }
    }
}

TEST(Http, DestroyedHandleCancelsTransfer) {
    std::atomic<int> hangUps{0};
    HttpTestServer server([&](TestConnection& c, const TestRequest& r) {
        // HoldUntilClosed returns true once the client has hung up, so the counter records a
        // cancellation as the server sees it.
        if (r.target == "/slow" && c.HoldUntilClosed()) ++hangUps;
        if (r.target == "/slow") return false;
        c.Send(HttpTestServer::Reply(200, "fine"));
        return true;
    });
    net::HttpClient client;
    {
        auto request = client.Start(Get(server.Url("/slow")));
        // Waits for the request to arrive, so that leaving the scope ends a transfer that is
        // really under way.
        ASSERT_TRUE(PollUntil(client, [&] { return server.Requests().size() == 1; }));
        EXPECT_EQ(client.Active(), 1u);
    }
    EXPECT_EQ(client.Active(), 0u);
    // The close needs a moment to reach the server, so this is polled for rather than checked
    // once.
    EXPECT_TRUE(PollUntil(client, [&] { return hangUps == 1; })) << "the connection stayed open";

    // The same client must stay usable after a cancelled transfer.
    auto next = Fetch(client, Get(server.Url("/next")));
    EXPECT_TRUE(next.Succeeded());
    EXPECT_EQ(next.Body(), "fine");
}

TEST(Http, CancelEndsTransferAsFailure) {
    HttpTestServer server([](TestConnection& c, const TestRequest&) {
        c.HoldUntilClosed();
        return false;
    });
    net::HttpClient client;
    auto request = client.Start(Get(server.Url()));
    // One round of polling gets the transfer going before it is cancelled.
    client.Poll();
    request.Cancel();
    EXPECT_TRUE(request.Done());
    EXPECT_FALSE(request.Succeeded());
    EXPECT_EQ(request.Error(), "Cancelled");
    EXPECT_EQ(client.Active(), 0u);
    client.Poll();  // nothing left that could still arrive
    EXPECT_EQ(request.Error(), "Cancelled");
}

TEST(Http, HandleOutlivingClientIsFailed) {
    HttpTestServer server([](TestConnection& c, const TestRequest&) {
        c.HoldUntilClosed();
        return false;
    });
    // Declared outside the inner scope so that the client is destroyed first, while its request is
    // still open.
    net::HttpRequestHandle request;
    {
        net::HttpClient client;
        request = client.Start(Get(server.Url()));
        client.Poll();
    }
    // The client's end has to finish the request as failed; otherwise a caller waiting for Done
    // would wait forever.
    EXPECT_TRUE(request.Done());
    EXPECT_FALSE(request.Succeeded());
    request.Cancel();  // harmless once the client is gone
}

TEST(Http, ConcurrentRequestsProgressWithPollOnly) {
    // No answer goes out until every request has arrived, so a client that ran them one at a
    // time would never finish.
    constexpr int count = 12;
    // Guards the arrival counter, which the handlers of all the connections share.
    std::mutex mutex;
    std::condition_variable allArrived;
    int arrived = 0;
    HttpTestServer server([&](TestConnection& c, const TestRequest& r) {
        std::unique_lock lock(mutex);
        ++arrived;
        allArrived.notify_all();
        // The time limit keeps a client that sends its requests one by one from blocking the test
        // for good: the handler gives up and hangs up.
        if (!allArrived.wait_for(lock, 10s, [&] { return arrived >= count; })) return false;
        // Released before sending, so that the other handlers can wake up and answer at the same
        // time.
        lock.unlock();
        c.Send(HttpTestServer::Reply(200, r.target, "text/plain"));
        return true;
    });
    net::HttpClient client;
    std::vector<net::HttpRequestHandle> requests;
    for (int i = 0; i < count; ++i) requests.push_back(client.Start(Get(server.Url("/item/" + std::to_string(i)))));
    // Requests count as active from Start on, before the first Poll.
    EXPECT_EQ(client.Active(), static_cast<std::size_t>(count));

    ASSERT_TRUE(PollUntil(client, [&] { return client.Active() == 0; }));
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(requests[i].Succeeded()) << requests[i].Error();
        // Each answer repeats its own path, so answers that were mixed up between handles would
        // show here.
        EXPECT_EQ(requests[i].Body(), "/item/" + std::to_string(i));
    }
}

// The handler keeps the connection open, so three requests in a row must get by with a single
// connection instead of opening a new one each time.
TEST(Http, SequentialRequestsReuseOneConnection) {
    auto server = Canned(HttpTestServer::Reply(200, "{}"));
    net::HttpClient client;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Fetch(client, Get(server.Url())).Succeeded());
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(server.Connections(), 1);
}

TEST(Http, RequestCarriesExactlyTheGivenBodyAndHeaders) {
    struct Case {
        const char* name;
        // Kept apart from the body because an empty body and no body differ on the wire: the first
        // sends Content-Length 0, the second sends no such header.
        bool hasBody;
        std::string body;
        std::string contentLength;  // empty: no such header
    };
    auto server = Canned(HttpTestServer::Reply(200, "{}"));
    net::HttpClient client;
    const Case cases[] = {{"no body", false, "", ""}, {"zero-length body", true, "", "0"}, {"body", true, "a=1&b", "5"}};
    for (const Case& c : cases) {
        net::HttpRequestSpec requestSpec{.method = "POST", .url = server.Url(), .headers = {{"X-Probe", "1"}}, .body = c.body,
                                  .hasBody = c.hasBody};
        EXPECT_TRUE(Fetch(client, requestSpec).Succeeded());
    }
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(seen[i].method, "POST");
        EXPECT_EQ(seen[i].Header("X-Probe"), "1");
        EXPECT_EQ(seen[i].Has("Content-Length"), !cases[i].contentLength.empty());
        // Header gives an empty string for a missing header, so this line holds for the first case
        // too; the check before it is what proves the header absent.
        EXPECT_EQ(seen[i].Header("Content-Length"), cases[i].contentLength);
        EXPECT_EQ(seen[i].body, cases[i].body);
        // curl labels a POST body as form data unless told otherwise, which would misstate what
        // the caller sends.
        EXPECT_FALSE(seen[i].Has("Content-Type")) << "curl's form default leaked in";
        // curl can add this header to larger posts by itself and then wait for an interim reply
        // before it sends the body.
        EXPECT_FALSE(seen[i].Has("Expect"));
    }
}

// Redirects are followed, but the target has to be a web address as well. A file address must fail
// both when asked for directly and when a server redirects to it, and the empty body shows that
// nothing was read from disk.
TEST(Http, OnlyWebProtocolsAreFetched) {
    HttpTestServer server([](TestConnection& c, const TestRequest& r) {
        if (r.target == "/moved") c.Send("HTTP/1.1 302 Found\r\nLocation: /picture\r\nContent-Length: 0\r\n\r\n");
        if (r.target == "/to-file") c.Send("HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
        if (r.target == "/picture") c.Send(HttpTestServer::Reply(200, "png", "image/png"));
        return true;
    });
    net::HttpClient client;
    auto moved = Fetch(client, Get(server.Url("/moved")));
    EXPECT_TRUE(moved.Succeeded()) << moved.Error();
    EXPECT_EQ(moved.Body(), "png");
    for (const std::string& url : {std::string("file:///etc/hostname"), server.Url("/to-file")}) {
        auto request = Fetch(client, Get(url));
        EXPECT_FALSE(request.Succeeded()) << url;
        EXPECT_EQ(request.Body(), "") << url;
    }
}

// The server acts on a POST and the connection dies before its answer. On a kept-alive
// connection libcurl would send the POST again on a fresh one by itself: the server would act
// twice. A request that is not safe to repeat goes on a connection of its own and is sent once;
// its failure is the caller's to resolve (with its idempotency key).
TEST(Http, PostIsNeverSentTwiceByTheLibrary) {
    HttpTestServer server([](TestConnection& c, const TestRequest& r) {
        if (r.method != "POST") {
            c.Send(HttpTestServer::Reply(200, "{}"));
            return true;  // kept alive for the next request
        }
        return false;  // acted on, then the connection closes without an answer
    });
    net::HttpClient client;
    ASSERT_TRUE(Fetch(client, Get(server.Url("/warm"))).Succeeded());
    net::HttpRequestSpec post{.method = "POST", .url = server.Url("/withdraw"), .body = R"({"amount":1000})", .hasBody = true};
    auto answer = Fetch(client, post);
    EXPECT_FALSE(answer.Succeeded());
    EXPECT_EQ(answer.Status(), 0);
    int posts = 0;
    for (const auto& seen : server.Requests()) posts += seen.method == "POST";
    EXPECT_EQ(posts, 1);
    // The POST had its own connection; GETs still share the first one.
    ASSERT_TRUE(Fetch(client, Get(server.Url("/warm"))).Succeeded());
    ASSERT_TRUE(Fetch(client, Get(server.Url("/warm"))).Succeeded());
    EXPECT_EQ(server.Connections(), 2);
}

// A redirect would send the money request again, elsewhere: it is the answer, not followed.
TEST(Http, PostFollowsNoRedirect) {
    HttpTestServer server([](TestConnection& c, const TestRequest& r) {
        if (r.target == "/pay") c.Send("HTTP/1.1 307 Temporary Redirect\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n");
        else c.Send(HttpTestServer::Reply(200, "{}"));
        return true;
    });
    net::HttpClient client;
    net::HttpRequestSpec post{.method = "POST", .url = server.Url("/pay"), .body = "{}", .hasBody = true};
    auto answer = Fetch(client, post);
    EXPECT_EQ(answer.Status(), 307);
    EXPECT_EQ(server.Requests().size(), 1u);
}
