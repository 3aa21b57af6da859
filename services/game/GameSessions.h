#pragma once
// Starts the HTTP side of one accepted game connection, plain or under TLS. Each kind lives in
// a translation unit of its own, so each instantiates the Beast session templates once.
#include <boost/asio/ip/tcp.hpp>

namespace boost::asio::ssl {
class context;
}

namespace services {

struct GameServerContext;

void ServePlainGameConnection(boost::asio::ip::tcp::socket socket, GameServerContext& context);
void ServeTlsGameConnection(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls,
                            GameServerContext& context);

}  // namespace services
