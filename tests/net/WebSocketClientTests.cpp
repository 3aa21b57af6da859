/*
 * Runs net::WebSocketClient against WsTestServer objects and checks which events it queues, in
 * which order. A test calls Connect, Send or Close, drains the queue with TakeEvents or PumpUntil,
 * and compares the kinds as one string such as "Closed Opened", so an extra, missing or reordered
 * event fails. IsOpen and IsConnecting are checked beside the events, since they can change before
 * the queue is drained. Servers are declared before the client that uses them, so the client is
 * destroyed first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>

#include "support/WsTestServer.h"
#include "net/ws/WebSocketClient.h"

namespace {

using namespace wstest;
using Kind = net::WsEvent::Kind;
using namespace std::chrono_literals;

// Opens a connection and takes its Opened.
void OpenTo(net::WebSocketClient& client, const std::string& url) {
    client.Connect(url);
    auto events = PumpUntil(client, Has(Kind::Opened));
    // A fatal assertion needs a void function and leaves only OpenTo, so the calling test goes on
    // after a failure. The empty check keeps back() off a vector without events.
    ASSERT_EQ(KindsOf(events), "Opened") << (events.empty() ? "" : events.back().text);
}

unsigned short ClosedPort() { return ClosedLoopbackPort(); }

TEST(WebSocket, OpensEchoesInOrderAndClosesByClient) {
    WsTestServer server;
    net::WebSocketClient client;
    // The +, / and = would change under URL encoding. Comparing with LastTarget shows that the
    // query reaches the server exactly as it was given.
    const std::string target = "/ws?userId=U1&sign=a+b/c==&requestTime=17";
    client.Connect(server.Url(target));
    EXPECT_TRUE(client.IsConnecting());
    auto events = PumpUntil(client, Has(Kind::Opened));
    ASSERT_EQ(KindsOf(events), "Opened");
    EXPECT_FALSE(client.IsConnecting());
    EXPECT_TRUE(client.IsOpen());
    EXPECT_EQ(server.LastTarget(), target);

    for (const char* text : {"one", "two", "three"}) client.Send(text);
    // Waits for the third message. The exact string then shows that no other event came between
    // them.
    events = PumpUntil(client, Has(Kind::Message, 3));
    ASSERT_EQ(KindsOf(events), "Message Message Message");
    EXPECT_EQ(events[0].text, "one");
    EXPECT_EQ(events[1].text, "two");
    EXPECT_EQ(events[2].text, "three");

    client.Close();
    EXPECT_FALSE(client.IsOpen());
    // Taken without pumping: Closed must already be queued when Close returns. Code 1000 is the
    // protocol's normal closure. The server notices the end in its own time, hence the separate
    // WaitForEnded.
    std::vector<net::WsEvent> last;
    client.TakeEvents(last);
    ASSERT_EQ(KindsOf(last), "Closed");
    EXPECT_EQ(last[0].closeCode, 1000);
    EXPECT_TRUE(server.WaitForEnded(1)) << "the close handshake never reached the server";

    // Closing again must add no event. The vector still holds the earlier Closed, so this also
    // requires TakeEvents to replace its contents instead of appending.
    client.Close();
    client.TakeEvents(last);
    EXPECT_TRUE(last.empty()) << "a connection ends once";
}

TEST(WebSocket, EventsQueueUntilTakenAndComeInOneBatch) {
    WsTestServer server;
    net::WebSocketClient client;
    client.Connect(server.Url());
    // Polls IsOpen instead of pumping, because PumpUntil would take the events that have to pile
    // up here. Both waits share this one deadline.
    auto until = std::chrono::steady_clock::now() + 5s;
    while (!client.IsOpen() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    // The server answers with m0, m1 and m2 and then closes with the text "done". With the Opened
    // still queued, that makes five events in one batch.
    client.Send("burst 3");
    while (client.IsOpen() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(client.IsOpen());

    std::vector<net::WsEvent> events;
    events.reserve(16);
    client.TakeEvents(events);
    ASSERT_EQ(KindsOf(events), "Opened Message Message Message Closed");
    EXPECT_EQ(events[1].text, "m0");
    EXPECT_EQ(events[3].text, "m2");
    EXPECT_EQ(events[4].text, "done");
    client.TakeEvents(events);
    EXPECT_TRUE(events.empty());
}

TEST(WebSocket, EveryQueuedEventWakesTheMainLoop) {
    WsTestServer server;
    // The count rises while this thread only sleeps, so the callback runs on another thread and
    // the counter must be atomic. Capturing the shared_ptr by value keeps the counter alive as
    // long as the callback exists.
    auto wakes = std::make_shared<std::atomic<int>>(0);
    net::WsOptions options;
    options.wakeUp = [wakes] { ++*wakes; };
    net::WebSocketClient client(options);
    OpenTo(client, server.Url());
    EXPECT_GE(wakes->load(), 1) << "Opened";
    // Taken after Opened, so that only the burst counts from here: three messages and one close
    // bring it to before + 4.
    int before = wakes->load();
    client.Send("burst 3");
    auto until = std::chrono::steady_clock::now() + 5s;
    while (wakes->load() < before + 4 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(wakes->load(), before + 4) << "three messages and the close";
}

// One way for a connection to end, with the last event it must produce. Errors carry close code 0,
// as no close frame supplied one.
struct EndCase {
    const char* name;
    std::string greeting;
    std::size_t maxMessageBytes;
    const char* command;  // sent once open; empty: none
    Kind kind;
    int closeCode;
    // Searched for inside the event's text, so an empty string matches whatever arrived.
    const char* textPart;
};

TEST(WebSocket, ServerEndingTheConnectionIsReportedOnce) {
    const EndCase cases[] = {
        {"close with reason", "", 1 << 20, "close 4001 room closed", Kind::Closed, 4001, "room closed"},
        {"close without reason", "", 1 << 20, "close 1001", Kind::Closed, 1001, ""},
        {"dropped without close frame", "", 1 << 20, "drop", Kind::Error, 0, "lost"},
        {"message over the limit", std::string(2000, 'x'), 1000, "", Kind::Error, 0, "lost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WsTestServer server({.greeting = c.greeting});
        net::WebSocketClient client({.maxMessageBytes = c.maxMessageBytes});
        client.Connect(server.Url());
        // The oversized greeting needs no command: 2000 bytes against a limit of 1000 end the
        // connection by themselves. An Opened may then precede the end in the same batch, which is
        // why only the last event is compared.
        if (*c.command) {
            ASSERT_TRUE(Has(Kind::Opened)(PumpUntil(client, Has(Kind::Opened))));
            client.Send(c.command);
        }
        auto events = PumpUntil(client, Ended);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().kind, c.kind) << KindsOf(events);
        EXPECT_EQ(events.back().closeCode, c.closeCode);
        EXPECT_NE(events.back().text.find(c.textPart), std::string::npos) << events.back().text;
        EXPECT_FALSE(client.IsOpen());
        // The predicate is never satisfied, so PumpUntil uses its full 50 ms and returns whatever
        // still trickles in.
        EXPECT_TRUE(PumpUntil(client, [](auto&) { return false; }, 50ms).empty()) << "nothing after the end";
    }
}

TEST(WebSocket, FailedAttemptsEndInOneErrorWithoutTheQuery) {
    WsTestServer silent({.mode = WsTestServer::Mode::Silent});
    auto cert = MakeSelfSignedCert("ws-silent", "IP:127.0.0.1");
    // The server gets the certificate by address, so cert has to be declared before it and outlive
    // it.
    WsTestServer silentTls({.mode = WsTestServer::Mode::Silent, .cert = &cert});
    // The sign value is a marker: an error may name the address, but this text must not appear in
    // it.
    const std::string query = "?userId=U1&sign=SECRET-SIGN&requestTime=1";
    struct Case {
        std::string url;
        const char* textPart;
    } cases[] = {
        {"ws://127.0.0.1:" + std::to_string(ClosedPort()) + "/ws" + query, "Connection refused"},
        {silent.Url("/ws" + query), "Timed out in the WebSocket handshake"},
        {silentTls.Url("/ws" + query), "Timed out in the TLS handshake"},
        {"http://127.0.0.1/ws" + query, "Not a usable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textPart);
        // The two silent servers let the attempt run into this limit, so 0.3 s keeps those cases
        // short. Trusting the certificate rules out a refusal over trust in the TLS case.
        net::WebSocketClient client({.caFile = cert.certFile, .handshakeTimeoutSeconds = 0.3});
        client.Connect(c.url);
        auto events = PumpUntil(client, Ended);
        ASSERT_EQ(KindsOf(events), "Error");
        EXPECT_NE(events[0].text.find(c.textPart), std::string::npos) << events[0].text;
        EXPECT_EQ(events[0].text.find("SECRET-SIGN"), std::string::npos) << events[0].text;
        EXPECT_FALSE(client.IsConnecting());
    }
    std::filesystem::remove(cert.certFile);
}

TEST(WebSocket, SendWhenNotOpenIsRefusedWithAnError) {
    // Never completes the handshake, so the second Send is certain to meet a client that is still
    // connecting.
    WsTestServer silent({.mode = WsTestServer::Mode::Silent});
    WsTestServer echo;
    net::WebSocketClient client;
    client.Send("before any connection");
    client.Connect(silent.Url());
    client.Send("while connecting");
    std::vector<net::WsEvent> events;
    // No pumping here either: each refused Send must have queued its Error before returning.
    client.TakeEvents(events);
    ASSERT_EQ(KindsOf(events), "Error Error");
    EXPECT_NE(events[0].text.find("not sent"), std::string::npos) << events[0].text;
    EXPECT_TRUE(client.IsConnecting()) << "a refused send leaves the attempt alone";

    client.Connect(echo.Url());
    events = PumpUntil(client, Has(Kind::Opened));
    ASSERT_EQ(KindsOf(events), "Closed Opened") << "the abandoned attempt ends first";
    client.Send("later");
    events = PumpUntil(client, Has(Kind::Message));
    ASSERT_EQ(KindsOf(events), "Message");
    EXPECT_EQ(events[0].text, "later");
    // The echo server would send back the two refused texts if the client had kept them for the
    // new connection.
    EXPECT_TRUE(PumpUntil(client, [](auto&) { return false; }, 100ms).empty()) << "refused texts were sent later";
}

TEST(WebSocket, SecondConnectClosesTheConnectionItReplaces) {
    WsTestServer first;
    WsTestServer second;
    net::WebSocketClient client;
    OpenTo(client, first.Url());
    client.Connect(second.Url());
    auto events = PumpUntil(client, Has(Kind::Opened));
    ASSERT_EQ(KindsOf(events), "Closed Opened");
    // The Closed event only shows the client's view; this checks that the replaced connection
    // really ended at its server.
    EXPECT_TRUE(first.WaitForEnded(1));
    client.Send("to the second");
    events = PumpUntil(client, Has(Kind::Message));
    ASSERT_EQ(KindsOf(events), "Message");
}

TEST(WebSocket, ReplacedAttemptLetsGoOfItsServer) {
    WsTestServer silent({.mode = WsTestServer::Mode::Silent});
    WsTestServer echo;
    net::WebSocketClient client;
    // Replaced before it even connected...
    client.Connect(silent.Url());
    client.Connect(echo.Url());
    ASSERT_TRUE(Has(Kind::Opened)(PumpUntil(client, Has(Kind::Opened))));
    // ...and replaced while its handshake hangs.
    client.Connect(silent.Url());
    // The attempt has to be accepted before it is replaced, otherwise it would not be hanging in
    // its handshake.
    auto until = std::chrono::steady_clock::now() + 5s;
    while (silent.Accepted() == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    client.Connect(echo.Url());
    auto events = PumpUntil(client, Has(Kind::Opened));
    // The first Closed is the open echo connection replaced by the silent attempt, the second is
    // that attempt itself, and Opened belongs to the last Connect.
    EXPECT_EQ(KindsOf(events), "Closed Closed Opened");
    std::this_thread::sleep_for(100ms);  // time for an attempt that went on regardless to reach the server
    // One or two, depending on whether the very first attempt got through before it was replaced.
    // Each accepted connection must have ended.
    int accepted = silent.Accepted();
    EXPECT_GE(accepted, 1);
    EXPECT_TRUE(silent.WaitForEnded(accepted)) << "an abandoned attempt still holds its connection";
}

TEST(WebSocket, DestructorDoesNotHang) {
    // Deaf never answers the close handshake; Silent never finishes opening.
    const WsTestServer::Mode modes[] = {WsTestServer::Mode::Echo, WsTestServer::Mode::Deaf, WsTestServer::Mode::Silent};
    for (auto mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        WsTestServer server({.mode = mode});
        auto client = std::make_unique<net::WebSocketClient>();
        if (mode == WsTestServer::Mode::Silent) {
            client->Connect(server.Url());
        } else {
            OpenTo(*client, server.Url());
            client->Send("pending");
        }
        // Destroying the client on another thread lets wait_for put a limit on the destructor.
        auto destroyed = std::async(std::launch::async, [&] { client.reset(); });
        ASSERT_EQ(destroyed.wait_for(5s), std::future_status::ready);
        // Only the echo server completes the close handshake, so a graceful end can be expected
        // from it alone.
        if (mode == WsTestServer::Mode::Echo) {
            EXPECT_TRUE(server.WaitForEnded(1)) << "closed gracefully";
        }
    }
}

}  // namespace
