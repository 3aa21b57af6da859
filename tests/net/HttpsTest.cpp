/*
 * Checks that the client accepts a TLS server when its certificate is backed by a known CA and
 * names the host. Both servers are reached by their loopback address, so a certificate made for
 * another name must fail even if its CA is given.
 */
#include <gtest/gtest.h>

#include "support/HttpTestServer.h"
#include "net/http/HttpClient.h"

using testnet::HttpTestServer;
using testnet::PollUntil;
using testnet::TestCertificate;
using testnet::TestConnection;
using testnet::TestRequest;

namespace {

bool FetchOk(const HttpTestServer& server, const std::string& caFile, std::string* error = nullptr) {
    // A new client for each call, so no open connection from an earlier check can skip the
    // verification.
    net::HttpClient client({.caFile = caFile});
    auto request = client.Start({.method = "GET", .url = server.Url("/secure")});
    EXPECT_TRUE(PollUntil(client, [&] { return request.Done(); }));
    if (error) *error = request.Error();
    return request.Succeeded() && request.Body() == "secret-free";
}

}  // namespace

TEST(Https, PeerIsVerifiedAgainstSystemAndExtraCa) {
    // Declared before the servers, which receive pointers to the certificates, so that they are
    // destroyed after them.
    TestCertificate loopback("IP:127.0.0.1,DNS:localhost");
    TestCertificate otherHost("DNS:casino.example");
    auto answer = [](TestConnection& c, const TestRequest&) {
        c.Send(HttpTestServer::Reply(200, "secret-free", "text/plain"));
        return true;
    };
    HttpTestServer loopbackServer(answer, &loopback);
    HttpTestServer otherHostServer(answer, &otherHost);

    std::string error;
    EXPECT_FALSE(FetchOk(loopbackServer, "", &error)) << "an unknown CA was trusted";
    EXPECT_NE(error.find("certificate"), std::string::npos) << error;
    EXPECT_TRUE(FetchOk(loopbackServer, loopback.PemFile(), &error)) << error;
    // Its own CA file is supplied here, which leaves the host name as the reason to refuse.
    EXPECT_FALSE(FetchOk(otherHostServer, otherHost.PemFile(), &error)) << "a certificate for another host was accepted";
    EXPECT_FALSE(FetchOk(loopbackServer, otherHost.PemFile())) << "the wrong CA was trusted";
}

// A CA file that cannot be read must not switch verification off: the fetch fails.
TEST(Https, UnreadableCaFileTrustsNothingExtra) {
    TestCertificate loopback("IP:127.0.0.1");
    HttpTestServer server(
        [](TestConnection& c, const TestRequest&) {
            c.Send(HttpTestServer::Reply(200, "secret-free", "text/plain"));
            return true;
        },
        &loopback);
    EXPECT_FALSE(FetchOk(server, "/nonexistent/ca.pem"));
}
