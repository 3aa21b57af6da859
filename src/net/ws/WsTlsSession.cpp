/*
 * Builds the session over TLS; setup.tls must be set, since it is dereferenced here.
 */
#include "net/ws/WsStreamSession.h"

namespace net::detail {

std::shared_ptr<WsSession> MakeTlsWsSession(boost::asio::io_context& io, WsSessionSetup setup) {
    auto tls = setup.tls;
    return std::make_shared<WsStreamSession<beast::ssl_stream<beast::tcp_stream>>>(io, std::move(setup), *tls);
}

}  // namespace net::detail
