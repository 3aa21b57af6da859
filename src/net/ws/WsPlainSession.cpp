/*
 * Builds the session over a bare TCP stream, so no TLS context is used.
 */
#include "net/ws/WsStreamSession.h"

namespace net::detail {

std::shared_ptr<WsSession> MakePlainWsSession(boost::asio::io_context& io, WsSessionSetup setup) {
    return std::make_shared<WsStreamSession<beast::tcp_stream>>(io, std::move(setup));
}

}  // namespace net::detail
