/*
 * Prepares certificate checking in two stages: a context with the trusted roots, then the expected
 * host on each stream before its handshake. A failed setup step is returned to the caller, not
 * thrown.
 */
#include "net/ws/WsTls.h"

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

namespace net::detail {

std::shared_ptr<boost::asio::ssl::context> WsTls::MakeContext(const std::string& caFile, std::string& error) {
    namespace ssl = boost::asio::ssl;
    auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
    boost::system::error_code ec;
    context->set_verify_mode(ssl::verify_peer, ec);
    // Skipped after a failure, so ec still holds the first error.
    if (!ec) context->set_default_verify_paths(ec);
    if (ec) {
        error = "Cannot load the system's trusted certificates: " + ec.message();
        return nullptr;
    }
    if (caFile.empty()) return context;
    context->load_verify_file(caFile, ec);
    if (ec) {
        error = "Cannot load the CA file " + caFile + ": " + ec.message();
        return nullptr;
    }
    return context;
}

bool WsTls::PrepareStream(SSL* ssl, const std::string& host, bool hostIsIp) {
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    if (hostIsIp) return X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
    // Server name indication carries names only, never address literals.
    if (SSL_set_tlsext_host_name(ssl, host.c_str()) != 1) return false;
    // Refuses wildcards that cover part of a label, such as "www*"; a whole-label "*" still
    // matches.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // Length 0 makes OpenSSL take the length from the terminating null.
    return X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0) == 1;
}

std::string WsTls::DescribeFailure(SSL* ssl, const boost::system::error_code& ec) {
    long result = SSL_get_verify_result(ssl);
    // The result is also X509_V_OK when no certificate was received, so such failures fall back to
    // the error code's text.
    if (result != X509_V_OK) return std::string("certificate refused: ") + X509_verify_cert_error_string(result);
    return ec.message();
}

}  // namespace net::detail
