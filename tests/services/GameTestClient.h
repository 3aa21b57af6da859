#pragma once
// A plain Beast WebSocket client for the game-server tests (ws or wss), with reads that give
// up after a time instead of hanging a test.
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace services::testing {

template <class Next>
class GameTestClientOf {
public:
    template <class... Args>
    explicit GameTestClientOf(Args&&... args) : ws(io, std::forward<Args>(args)...) {}

    // The HTTP status of the upgrade: 101 when the connection opened.
    int Connect(int port, const std::string& target) {
        namespace beast = boost::beast;
        boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"),
                                                static_cast<unsigned short>(port));
        beast::get_lowest_layer(ws).connect(endpoint);
        if constexpr (!std::is_same_v<Next, boost::asio::ip::tcp::socket>) {
            ws.next_layer().handshake(boost::asio::ssl::stream_base::client);
        }
        // The asynchronous handshake also hands back a declined upgrade's response.
        beast::websocket::response_type response;
        bool answered = false;
        ws.async_handshake(response, "127.0.0.1:" + std::to_string(port), target,
                           [&](beast::error_code ec) { answered = !ec || ec == beast::websocket::error::upgrade_declined; });
        io.restart();
        io.run_for(std::chrono::seconds(5));
        return answered ? response.result_int() : 0;
    }

    void Send(const std::string& text) {
        ws.text(true);
        ws.write(boost::asio::buffer(text));
    }

    // The next message, or nullopt when none came in time or the connection closed.
    std::optional<std::string> Read(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
        boost::beast::flat_buffer buffer;
        std::optional<boost::beast::error_code> result;
        ws.async_read(buffer, [&](boost::beast::error_code ec, std::size_t) { result = ec; });
        io.restart();
        io.run_for(wait);
        if (!result) {
            boost::beast::get_lowest_layer(ws).cancel();
            io.restart();
            io.run();
            return std::nullopt;
        }
        lastError = *result;
        if (*result) return std::nullopt;
        return boost::beast::buffers_to_string(buffer.data());
    }

    boost::beast::error_code LastError() const { return lastError; }

private:
    boost::asio::io_context io;
    boost::beast::websocket::stream<Next> ws;
    boost::beast::error_code lastError;
};

using GameTestClient = GameTestClientOf<boost::asio::ip::tcp::socket>;
using GameTlsTestClient = GameTestClientOf<boost::asio::ssl::stream<boost::asio::ip::tcp::socket>>;

}  // namespace services::testing
