/*
 * Starts the WebSocket session of a plain TCP connection: the session takes over the stream, user
 * and nonce, then accepts the upgrade request already read.
 */
#include "services/game/GameWsSession.h"
#include "services/game/GameWsStart.h"

namespace services {

void StartGameWsSession(boost::beast::tcp_stream&& stream, std::string userId, std::string launchNonce,
                        GameServerContext& context, GameUpgradeRequest request) {
    using Stream = boost::beast::tcp_stream;
    std::make_shared<GameWsSession<Stream>>(std::move(stream), std::move(userId), std::move(launchNonce), context)
        ->Accept(std::move(request));
}

}  // namespace services
