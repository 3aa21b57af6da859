#pragma once
// TLS for wss: the peer's certificate chain and its host name are always verified.
#include <memory>
#include <string>

#include <boost/asio/ssl/context.hpp>
#include <boost/system/error_code.hpp>

typedef struct ssl_st SSL;

namespace net::detail {

class WsTls {
public:
    // The system's trust store plus the CA file when one is set; null with `error` set when
    // either cannot be loaded.
    static std::shared_ptr<boost::asio::ssl::context> MakeContext(const std::string& caFile, std::string& error);
    // SNI for host names, and OpenSSL's own name or IP check, which names the mismatch when
    // the handshake is refused; false when the host cannot be set.
    static bool PrepareStream(SSL* ssl, const std::string& host, bool hostIsIp);
    // Why a handshake failed: the certificate's verification result when that was the cause.
    static std::string DescribeFailure(SSL* ssl, const boost::system::error_code& ec);
};

}  // namespace net::detail
