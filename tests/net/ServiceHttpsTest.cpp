// The client's HTTPS against the local services' own self-signed certificate: refused until
// the certificate is trusted through the CA-file setting.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "net/http/HttpClient.h"
#include "services/CasinoServices.h"

namespace {

net::HttpRequestHandle Fetch(net::HttpClient& client, const std::string& url) {
    net::HttpRequestSpec requestSpec;
    requestSpec.method = "GET";
    requestSpec.url = url;
    auto handle = client.Start(requestSpec);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!handle.Done() && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return handle;
}

}  // namespace

TEST(ServiceHttps, SelfSignedServiceIsRefusedUntilItsCertificateIsTrusted) {
    auto dir = std::filesystem::temp_directory_path() / ("casino-svc-tls-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    services::ServicesOptions options;
    options.dataDir = dir.string();
    options.tls = true;
    options.quiet = true;
    options.launchSecret = "test-launch-secret";
    services::CasinoServices svc(options);
    ASSERT_TRUE(svc.Start());
    std::string url = svc.BackendUrl() + "api/v1/user/infos";
    ASSERT_EQ(url.rfind("https://127.0.0.1:", 0), 0u) << url;

    net::HttpClient untrusting;
    auto refused = Fetch(untrusting, url);
    EXPECT_TRUE(refused.Done());
    EXPECT_EQ(refused.Status(), 0) << refused.Error();

    net::HttpOptions trusting;
    trusting.caFile = svc.CertFile();
    net::HttpClient client(trusting);
    auto answered = Fetch(client, url);
    // The handshake went through; the service itself refuses a call without a token.
    EXPECT_EQ(answered.Status(), 401) << answered.Error();
    svc.Stop();
    std::filesystem::remove_all(dir);
}
