#pragma once
// Extra trusted certificates from the CA-file setting. They are added to each new TLS
// context next to the system's trust store: setting CURLOPT_CAINFO instead would replace
// the system bundle on some builds and not on others (the CA path stays in use).
#include <memory>
#include <string>
#include <vector>

#include <curl/curl.h>

typedef struct x509_st X509;

namespace net::detail {

class HttpCaBundle {
public:
    // Reads every certificate of the PEM file; false when none could be read.
    bool Load(const std::string& path);
    bool Empty() const { return certificates.empty(); }
    // Sets the options that make this handle trust the bundle too.
    void Apply(CURL* easy, const std::string& path);

private:
    static CURLcode AddToContext(CURL* easy, void* sslContext, void* self);
    std::vector<std::shared_ptr<X509>> certificates;
};

}  // namespace net::detail
