/*
 * Checks which server certificates the client accepts over TLS. Each case pairs the certificate a
 * server presents with the CA file given to the client, and that pair decides between Opened and a
 * single Error. Two self-signed certificates, made once for the suite, supply the combinations.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/WsTestServer.h"
#include "net/ws/WebSocketClient.h"

namespace {

using namespace wstest;
using Kind = net::WsEvent::Kind;

class WebSocketTls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // This one covers the loopback address the servers are reached by; the other names only
        // other.example, so it fails the host check even when trusted.
        local = MakeSelfSignedCert("ws-local", "IP:127.0.0.1,DNS:localhost");
        other = MakeSelfSignedCert("ws-other", "DNS:other.example");
    }
    static void TearDownTestSuite() {
        std::filesystem::remove(local.certFile);
        std::filesystem::remove(other.certFile);
    }
    static TestCert local;
    static TestCert other;
};

// Static members need these definitions. They stay empty until SetUpTestSuite fills them, before
// the first test runs.
TestCert WebSocketTls::local;
TestCert WebSocketTls::other;

TEST_F(WebSocketTls, RefusesCertificatesItCannotTrustForTheHost) {
    struct Case {
        const char* name;
        const TestCert* served;
        std::string caFile;
        // Tells the reasons apart: a certificate nobody vouches for, a trusted one for the wrong
        // host, or a CA file that cannot be read.
        const char* textPart;
    } cases[] = {
        {"self-signed, not trusted", &local, "", "self-signed"},
        {"trusted, but for another host", &other, other.certFile, "IP address mismatch"},
        {"another certificate trusted", &local, other.certFile, "self-signed"},
        {"unreadable CA file", &local, "/nonexistent/ca.pem", "Cannot load the CA file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WsTestServer server({.cert = c.served});
        net::WebSocketClient client({.caFile = c.caFile});
        client.Connect(server.Url("/ws?sign=SECRET-SIGN"));
        auto events = PumpUntil(client, Ended);
        ASSERT_EQ(KindsOf(events), "Error");
        EXPECT_NE(events[0].text.find(c.textPart), std::string::npos) << events[0].text;
        EXPECT_EQ(events[0].text.find("SECRET-SIGN"), std::string::npos);
        EXPECT_FALSE(client.IsConnecting());
    }
}

TEST_F(WebSocketTls, AcceptsACertificateFromTheCaFile) {
    WsTestServer server({.cert = &local});
    // A self-signed certificate is its own issuer, so naming it as the CA file is enough to trust
    // it.
    net::WebSocketClient client({.caFile = local.certFile});
    client.Connect(server.Url("/ws?userId=U1&sign=s"));
    auto events = PumpUntil(client, Has(Kind::Opened));
    ASSERT_EQ(KindsOf(events), "Opened") << (events.empty() ? "" : events[0].text);
    EXPECT_EQ(server.LastTarget(), "/ws?userId=U1&sign=s");
    client.Send("over tls");
    events = PumpUntil(client, Has(Kind::Message));
    ASSERT_EQ(KindsOf(events), "Message");
    EXPECT_EQ(events[0].text, "over tls");
    client.Close();
    EXPECT_TRUE(server.WaitForEnded(1));
}

}  // namespace
