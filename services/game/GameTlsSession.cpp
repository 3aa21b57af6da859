/*
 * Wraps an accepted TCP socket in a server-side TLS stream and starts an HTTP session on it.
 */
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "services/game/GameHttpSession.h"
#include "services/game/GameSessions.h"

namespace services {

void ServeTlsGameConnection(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls,
                            GameServerContext& context) {
    using Stream = boost::beast::ssl_stream<boost::beast::tcp_stream>;
    // The pointer made here ends with the statement, so the session lives on through references it
    // takes itself.
    std::make_shared<GameHttpSession<Stream>>(Stream(boost::beast::tcp_stream(std::move(socket)), tls), context)->Run();
}

}  // namespace services
