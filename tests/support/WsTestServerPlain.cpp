/*
 * Serves a connection without TLS by wrapping its socket in a Beast WebSocket stream for Serve.
 */
#include "support/WsTestServerImpl.h"

#include <boost/beast/websocket.hpp>

namespace wstest {

asio::awaitable<void> WsTestServer::Impl::ServePlain(tcp::socket socket) {
    websocket::stream<beast::tcp_stream> ws(std::move(socket));
    co_await Serve(ws);
}

}  // namespace wstest
