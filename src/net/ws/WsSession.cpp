/*
 * Picks the stream kind from the parsed scheme: TLS for wss, plain TCP for ws.
 */
#include "net/ws/WsSession.h"

namespace net::detail {

std::shared_ptr<WsSession> WsSession::Make(boost::asio::io_context& io, WsSessionSetup setup) {
    if (!setup.url.secure) return MakePlainWsSession(io, std::move(setup));
    return MakeTlsWsSession(io, std::move(setup));
}

}  // namespace net::detail
