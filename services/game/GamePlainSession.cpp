/*
 * Starts a session on a plain TCP socket; the temporary shared pointer suffices because pending
 * handlers keep the session alive.
 */
#include <boost/beast/core.hpp>

#include "services/game/GameHttpSession.h"
#include "services/game/GameSessions.h"

namespace services {

void ServePlainGameConnection(boost::asio::ip::tcp::socket socket, GameServerContext& context) {
    using Stream = boost::beast::tcp_stream;
    std::make_shared<GameHttpSession<Stream>>(Stream(std::move(socket)), context)->Run();
}

}  // namespace services
