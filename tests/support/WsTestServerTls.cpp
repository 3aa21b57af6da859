#include "support/WsTestServerImpl.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace wstest {

asio::awaitable<void> WsTestServer::Impl::ServeTls(tcp::socket socket) {
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws(std::move(socket), tls);
    // A client that refuses the certificate ends the handshake; nothing more to serve.
    co_await ws.next_layer().async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
    co_await Serve(ws);
}

}  // namespace wstest
