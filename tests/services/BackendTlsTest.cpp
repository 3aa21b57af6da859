/*
 * Starts the backend with TLS on and checks the certificate and key files it serves with, by real
 * connections and by reading the certificate through OpenSSL. The fixture's client takes the
 * backend's certificate file as its CA, so a successful registration also proves that the
 * handshake worked. Restarting on the same data directory shows when the files are kept and when
 * they are made anew.
 */
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <iterator>

#include "BackendTestUtil.h"

namespace services::testing {
namespace {

// Reads raw bytes so that files can be compared exactly. A file that cannot be opened gives an
// empty string, so callers check for that before relying on a comparison.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class BackendTls : public BackendTest {
protected:
    // Replaces the base SetUp instead of calling it, which would first start a backend without
    // TLS.
    void SetUp() override {
        dataDir = FreshDir("tls");
        Restart(TlsOptions());
    }
    ServicesOptions TlsOptions() {
        ServicesOptions options = TestOptions(dataDir);
        options.tls = true;
        return options;
    }
};

TEST_F(BackendTls, ServesHttpsTrustedThroughTheGeneratedCertificate) {
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the port open.
    EXPECT_EQ(services->BackendUrl().rfind("https://127.0.0.1:", 0), 0u) << services->BackendUrl();
    ASSERT_FALSE(services->CertFile().empty());
    std::string token = client->Register();
    EXPECT_EQ(client->Me(token)["amount"], 100000);

    // Without our certificate as CA the same server is not trusted.
    BackendClient stranger(services->BackendUrl(), "/etc/ssl/certs/ca-certificates.crt");
    // Status 0 stands for no HTTP reply at all. The token is valid, so a completed handshake would
    // have given 200.
    EXPECT_EQ(stranger.Get("/api/v1/user/auth/me", token).status, 0);
}

TEST_F(BackendTls, CertificateNamesLoopbackAndIsReusedOnRestart) {
    std::string cert = FileText(services->CertFile());
    std::string key = FileText(services->KeyFile());
    ASSERT_FALSE(cert.empty());
    std::filesystem::perms keyPerms = std::filesystem::status(services->KeyFile()).permissions();
    EXPECT_EQ(keyPerms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    FILE* file = std::fopen(services->CertFile().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    X509* x509 = PEM_read_X509(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    ASSERT_NE(x509, nullptr);
    EXPECT_EQ(X509_check_host(x509, "localhost", 0, 0, nullptr), 1);
    EXPECT_EQ(X509_check_ip_asc(x509, "127.0.0.1", 0), 1);
    // The OpenSSL check gives 1 for a match, 0 for none and a negative value on error, hence the
    // comparison with 1.
    EXPECT_NE(X509_check_host(x509, "example.com", 0, 0, nullptr), 1);
    X509_free(x509);

    Restart(TlsOptions());
    EXPECT_EQ(FileText(services->CertFile()), cert);
    EXPECT_EQ(FileText(services->KeyFile()), key);
    client->Register();
}

TEST_F(BackendTls, BrokenCertificateFilesAreReplaced) {
    std::string certFile = services->CertFile();
    std::string before = FileText(certFile);
    // The backend is stopped before its certificate is overwritten, so the broken file is met at
    // the next start.
    client.reset();
    services.reset();
    std::ofstream(certFile, std::ios::trunc) << "not a certificate";
    Restart(TlsOptions());
    EXPECT_NE(FileText(certFile), before);
    client->Register();
}

TEST_F(BackendTls, GivenCertificateIsUsedAsIs) {
    std::string otherDir = FreshDir("tls-given");
    ServicesOptions first = TestOptions(otherDir);
    first.tls = true;
    std::string givenCert, givenKey;
    {
        // This backend exists only to produce a matching pair. It is gone at the end of the block,
        // but its files stay in otherDir until the test removes them.
        CasinoServices maker(first);
        ASSERT_TRUE(maker.Start());
        givenCert = maker.CertFile();
        givenKey = maker.KeyFile();
    }
    ServicesOptions options = TlsOptions();
    options.certFile = givenCert;
    options.keyFile = givenKey;
    Restart(options);
    EXPECT_EQ(services->CertFile(), givenCert);
    client->Register();

    // A certificate without its key must make Start fail rather than fall back to a generated
    // pair.
    options.keyFile.clear();
    services.reset();  // one process per data directory
    CasinoServices halfGiven(options);
    EXPECT_FALSE(halfGiven.Start());
    std::filesystem::remove_all(otherDir);
}

}  // namespace
}  // namespace services::testing
