#pragma once
// Hands an upgraded game connection to its WebSocket session. One overload per stream kind,
// each defined in a translation unit of its own (GamePlainWsSession.cpp, GameTlsWsSession.cpp),
// so the HTTP side and the WebSocket side of a kind instantiate Beast's templates apart.
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <string>

namespace services {

struct GameServerContext;

using GameUpgradeRequest = boost::beast::http::request<boost::beast::http::string_body>;

// launchNonce: the nonce that admitted the connection, released when the session ends.
void StartGameWsSession(boost::beast::tcp_stream&& stream, std::string userId, std::string launchNonce,
                        GameServerContext& context, GameUpgradeRequest request);
void StartGameWsSession(boost::beast::ssl_stream<boost::beast::tcp_stream>&& stream, std::string userId,
                        std::string launchNonce, GameServerContext& context, GameUpgradeRequest request);

}  // namespace services
