/*
 * Runs API calls as coroutines against a local HTTP server and checks which log lines the call
 * styles write, what answer comes back, and that credentials stay out of the log. RunCall does the
 * work for the tests: it starts the server, builds the request, steps the scheduler frame by frame
 * until the routine ends, and returns the captured lines, the answer and the URL. The URL is not
 * known until the server has its port, so the case table carries a {url} placeholder that Expand
 * fills in afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/HttpTestServer.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "net/api/ApiCall.h"
#include "net/api/ApiLog.h"
#include "net/api/ApiRequests.h"

using testnet::HttpTestServer;
using testnet::TestConnection;
using testnet::TestRequest;

namespace {

// The last test searches the log for pieces of the first two dot-separated parts, so a token that
// is masked only in part still counts as leaked.
const std::string token = "eyJhbGciOiJIUzI1NiJ9.c2VjcmV0.S1GN";

struct Reply {
    int status;
    std::string body;
};

struct CallRun {
    std::vector<std::string> lines;  // as "[LEVEL] text"
    net::ApiAnswer answer;
    std::string url;
};

std::vector<std::string> Lines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    // Prefix has to bring its own trailing space, since the text is joined straight on to give
    // "[INFO] Sending ...".
    for (const auto& line : log.Lines()) lines.push_back(engine::Log::Prefix(line.level) + line.text);
    return lines;
}

// Runs one call routine frame by frame against a server that gives `reply`.
CallRun RunCall(const net::ApiLogStyle& style, bool post, const Reply& reply, bool refuse = false) {
    HttpTestServer server([reply](TestConnection& c, const TestRequest&) {
        c.Send(HttpTestServer::Reply(reply.status, reply.body));
        return true;
    });
    CallRun run;
    // With refuse set, the server above still runs but is not addressed. The request goes to a
    // port where nobody listens, so it fails before any HTTP status exists.
    std::string base = refuse ? "http://127.0.0.1:" + std::to_string(HttpTestServer::ClosedPort()) + "/" : server.Url("/");
    run.url = net::ApiUrl(base, "api/v1/user/main-balance-transactions");
    auto requestSpec = post ? net::AuthorisedPost(run.url, token, R"({"amount":3000})") : net::AuthorisedFetch(run.url, token);

    // Capturing has to begin before Start, or lines written in the routine's first stretch could
    // be missed.
    engine::LogCapture log;
    net::HttpClient client;
    engine::RoutineScheduler scheduler;
    auto routine = scheduler.Start(net::SendApiRequest(client, requestSpec, style, run.answer), {});
    std::uint64_t frame = 0;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and would not
    // compile in a function that returns CallRun.
    EXPECT_TRUE(testnet::PollUntil(client, [&] {
        ++frame;
        // Time is derived from the frame number at 60 frames a second, so frame 30 is 0.5 s
        // however long the loop really takes.
        scheduler.SetClock(static_cast<double>(frame) / 60.0, frame);
        scheduler.Step();
        return !routine.Running();
    }));
    run.lines = Lines(log);
    return run;
}

// Takes the lines by value, so the case table stays unchanged. Just the first placeholder in a
// line is replaced; 5 is the length of "{url}".
std::vector<std::string> Expand(std::vector<std::string> lines, const std::string& url) {
    for (auto& line : lines) {
        if (auto at = line.find("{url}"); at != std::string::npos) line.replace(at, 5, url);
    }
    return lines;
}

}  // namespace

TEST(Api, CallWritesTheLinesOfItsStyle) {
    namespace S = net::ApiLogStyles;
    const Reply ok{200, R"({"data":{"amount":5}})"};
    const Reply unauthorised{401, R"({"errorCode":"401","message":"Unauthorized"})"};
    struct Case {
        const char* name;
        net::ApiLogStyle style;
        bool post;
        Reply reply;
        std::vector<std::string> lines;
    };
    // Each list is the complete log of one call, in order. The styles differ in what they leave
    // out: ProviderList has no "failed" line, GamePage does not log its answer, and
    // OutsideGameLaunch writes nothing before the outcome is known.
    const Case cases[] = {
        {"fetch, success", S::ProfileFetch, false, ok,
         {"[INFO] Sending request to: {url}", R"([INFO] Raw Response: {"data":{"amount":5}})"}},
        {"fetch, 401 still logs its body", S::ProfileFetch, false, unauthorised,
         {"[INFO] Sending request to: {url}", R"([INFO] Raw Response: {"errorCode":"401","message":"Unauthorized"})",
          "[ERROR] Account generate failed: HTTP 401", "[ERROR] Status Code: 401"}},
        {"registration, failure", S::Registration, true, {500, ""},
         {"[INFO] Sending POST request to: {url}", "[INFO] Raw Response: ", "[ERROR] Account generation failed: HTTP 500",
          "[ERROR] Status Code: 500"}},
        {"provider list, failure", S::ProviderList, false, {503, ""},
         {"[INFO] Sending request to: {url}", "[INFO] Raw Response: ", "[ERROR] Status Code: 503"}},
        {"deposit, success", S::Deposit, true, ok,
         {"[INFO] Sending POST request to: {url}", R"([INFO] Request Body: {"amount":3000})",
          R"([INFO] Raw Response: {"data":{"amount":5}})"}},
        {"withdrawal, failure", S::Withdrawal, true, {400, "{}"},
         {"[INFO] Sending POST request to: {url}", R"([INFO] Request Body: {"amount":3000})", "[INFO] Raw Response: {}",
          "[ERROR] Request failed: HTTP 400", "[ERROR] Status Code: 400"}},
        {"game page, success: body comes later", S::GamePage, false, ok, {"[INFO] Sending request to: {url}"}},
        {"game page, failure", S::GamePage, false, {404, ""},
         {"[INFO] Sending request to: {url}", "[ERROR] Request failed: HTTP 404"}},
        {"outside game launch, success", S::OutsideGameLaunch, true, ok,
         {"[INFO] ✅ LaunchGame request succeeded.", R"([INFO] Response: {"data":{"amount":5}})"}},
        {"outside game launch, failure", S::OutsideGameLaunch, true, unauthorised,
         {"[ERROR] ❌ Request failed: HTTP 401"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallRun run = RunCall(c.style, c.post, c.reply);
        // Comparing whole vectors makes an extra, missing or reordered line fail, not just a wrong
        // text.
        EXPECT_EQ(run.lines, Expand(c.lines, run.url));
        EXPECT_EQ(run.answer.succeeded, c.reply.status < 400);
        EXPECT_EQ(run.answer.status, c.reply.status);
        EXPECT_EQ(run.answer.body, c.reply.body);
    }
}

TEST(Api, RefusedCallLogsTransportErrorAndStatusZero) {
    CallRun run = RunCall(net::ApiLogStyles::Transactions, false, {200, ""}, true);
    // Fatal on purpose: the indexing below would run past the end if fewer lines were written.
    ASSERT_EQ(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[0], "[INFO] Sending request to: " + run.url);
    EXPECT_EQ(run.lines[1], "[INFO] Raw Response: ");
    // rfind with position 0 can match only at the start, which makes this a prefix test. The
    // reason after the prefix comes from the transport and is not pinned; the next check just
    // demands that there is one.
    EXPECT_EQ(run.lines[2].rfind("[ERROR] Account generate failed: ", 0), 0u) << run.lines[2];
    EXPECT_GT(run.lines[2].size(), std::string("[ERROR] Account generate failed: ").size());
    EXPECT_EQ(run.lines[3], "[ERROR] Status Code: 0");
    EXPECT_FALSE(run.answer.succeeded);
}

TEST(Api, NoCredentialReachesTheLog) {
    // The answer echoes the bearer token under keys of every kind and breaks off mid-value, as a
    // cut or hostile body might; the screen's JSON read then fails and logs the parser's reason.
    const std::string body = R"({"data":{"token":")" + token + R"(","refreshToken":"R-77","longLiveToken":")" + token +
                             R"(","echo":")" + token + R"(","sign":"SG-5"},"oops":)" + token;
    engine::LogCapture log;
    CallRun run = RunCall(net::ApiLogStyles::SignedSlotLaunch, true, {200, body});
    // RunCall keeps its own request to itself, so an equal token is put into a second one for the
    // two log calls below.
    auto requestSpec = net::AuthorisedFetch(run.url, token);
    try {
        auto parsed = nlohmann::json::parse(run.answer.body);
        (void)parsed;
        ADD_FAILURE() << "the body was meant to be unreadable";
    } catch (const std::exception& e) {
        // A parser's message can quote the text it stumbled over, which gives response content a
        // second way into the log besides the raw body.
        net::LogApiParseFailure(net::ApiLogStyles::SignedSlotLaunch, requestSpec, e.what());
    }
    net::LogApiBodyRead(requestSpec, run.answer.body);

    const std::string all = log.All();
    // Without this line the search below could pass simply because nothing had been captured.
    EXPECT_TRUE(log.Contains("Failed to parse response: "));
    // "R-77" and "SG-5" sit under credential keys, while "echo" and "oops" hold the token under
    // ordinary names, where it can be recognised by its value alone. The last two words would show
    // that the request header was logged.
    for (const char* secret : {"eyJhbGci", "c2VjcmV0", "R-77", "SG-5", "Bearer", "Authorization"}) {
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " was logged:\n" << all;
    }
}
