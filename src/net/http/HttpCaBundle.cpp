#include "net/http/HttpCaBundle.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdio>

namespace net::detail {

bool HttpCaBundle::Load(const std::string& path) {
    certificates.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    while (X509* cert = PEM_read_X509(file, nullptr, nullptr, nullptr)) {
        certificates.emplace_back(cert, X509_free);
    }
    std::fclose(file);
    ERR_clear_error();  // the read that ends the loop leaves a "no start line" error behind
    return !certificates.empty();
}

void HttpCaBundle::Apply(CURL* easy, const std::string& path) {
    if (Empty()) return;
    bool hooked = curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &HttpCaBundle::AddToContext) == CURLE_OK &&
                  curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this) == CURLE_OK;
    // A TLS backend without context access can only take the file as its whole bundle.
    if (!hooked) curl_easy_setopt(easy, CURLOPT_CAINFO, path.c_str());
}

CURLcode HttpCaBundle::AddToContext(CURL*, void* sslContext, void* self) {
    auto* bundle = static_cast<HttpCaBundle*>(self);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    if (!store) return CURLE_SSL_CERTPROBLEM;
    for (const auto& cert : bundle->certificates) X509_STORE_add_cert(store, cert.get());
    ERR_clear_error();  // a certificate already in the store is not a failure
    return CURLE_OK;
}

}  // namespace net::detail
