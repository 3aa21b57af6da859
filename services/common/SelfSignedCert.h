#pragma once
// A self-signed certificate for local TLS (SAN 127.0.0.1 and localhost), generated once into
// the data directory and reused on later starts while it is valid.
#include <optional>
#include <string>

namespace services {

struct CertKeyFiles {
    std::string certFile;
    std::string keyFile;
};

class SelfSignedCert {
public:
    // Reuses dataDir/tls-cert.pem and dataDir/tls-key.pem when they load, match and are not
    // expired; otherwise writes a fresh pair. Empty on failure (logged).
    static std::optional<CertKeyFiles> Ensure(const std::string& dataDir);

private:
    static bool Usable(const std::string& certFile, const std::string& keyFile);
    static bool Generate(const std::string& certFile, const std::string& keyFile);
};

}  // namespace services
