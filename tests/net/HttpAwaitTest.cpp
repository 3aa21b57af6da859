/*
 * Checks that a coroutine awaiting an HTTP request resumes with the answer, and that stopping it
 * ends the transfer. FetchInRoutine suspends on its request while Frames polls the client and
 * steps the scheduler. The results go out through references, so the test's variables have to
 * outlive the routine.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "support/HttpTestServer.h"
#include "engine/RoutineScheduler.h"
#include "net/http/HttpAwait.h"
#include "net/http/HttpClient.h"

using testnet::HttpTestServer;
using testnet::TestConnection;
using testnet::TestRequest;

namespace {

// The frame loop as far as requests are concerned: transfers move on, then routines resume.
struct Frames {
    net::HttpClient& client;
    engine::RoutineScheduler& scheduler;
    std::uint64_t frame = 0;

    bool RunUntil(const std::function<bool()>& condition) {
        return testnet::PollUntil(client, [&] {
            ++frame;
            // The clock must be set before Step, so that routines resumed in this frame see its
            // time.
            scheduler.SetClock(static_cast<double>(frame) / 60.0, frame);
            scheduler.Step();
            return condition();
        });
    }
};

// The URL is taken by value because the coroutine outlives the call that starts it; a reference to
// the caller's temporary would dangle after the first suspension.
engine::Task FetchInRoutine(net::HttpClient& client, std::string url, std::string& body, bool& handled) {
    // The handle lives in the coroutine's frame, so destroying a suspended routine destroys the
    // handle and with it the transfer.
    auto request = client.Start({.method = "GET", .url = std::move(url)});
    co_await net::Await(request);
    handled = true;
    body = request.Body();
}

}  // namespace

TEST(Http, RoutineResumesWithTheAnswer) {
    HttpTestServer server([](TestConnection& c, const TestRequest&) {
        c.Send(HttpTestServer::Reply(200, "answer"));
        return true;
    });
    net::HttpClient client;
    engine::RoutineScheduler scheduler;
    std::string body;
    bool handled = false;
    auto routine = scheduler.Start(FetchInRoutine(client, server.Url(), body, handled), {});
    EXPECT_FALSE(handled) << "the routine must wait, not block";

    Frames frames{client, scheduler};
    ASSERT_TRUE(frames.RunUntil([&] { return handled; }));
    EXPECT_EQ(body, "answer");
    EXPECT_FALSE(routine.Running());
}

TEST(Http, StoppedRoutineCancelsItsRequest) {
    // Atomic because the handler blocks outside the test's thread while that thread keeps polling.
    std::atomic<bool> hungUp{false};
    HttpTestServer server([&](TestConnection& c, const TestRequest&) {
        if (c.HoldUntilClosed()) hungUp = true;
        return false;
    });
    net::HttpClient client;
    engine::RoutineScheduler scheduler;
    std::string body;
    bool handled = false;
    auto routine = scheduler.Start(FetchInRoutine(client, server.Url(), body, handled), {});
    Frames frames{client, scheduler};
    // The request must have reached the server first, or the stop would not hit a transfer in
    // progress.
    ASSERT_TRUE(frames.RunUntil([&] { return server.Requests().size() == 1; }));

    scheduler.StopAll();
    EXPECT_EQ(client.Active(), 0u) << "the stopped routine's transfer is still running";
    EXPECT_TRUE(frames.RunUntil([&] { return hungUp.load(); }));
    EXPECT_FALSE(handled);
}
