/*
 * Drives a Beast WebSocket stream, plain or TLS, on an io_context that runs only inside the calls,
 * so the client needs no thread. The public methods use std::visit to hand the stream in use to
 * the templates of Impl. Connect has to succeed before Send or Read; writes block, while the
 * upgrade and the reads run asynchronously under a time limit.
 */
#include "support/GameTestClient.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <variant>

namespace services::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

using PlainWs = websocket::stream<asio::ip::tcp::socket>;
using TlsWs = websocket::stream<asio::ssl::stream<asio::ip::tcp::socket>>;

}  // namespace

// The order of the members matters: io and tls are built before ws and destroyed after it, because
// the stream refers to them.
struct GameTestClient::Impl {
    Impl() : ws(std::in_place_type<PlainWs>, io) {}
    explicit Impl(const std::string& caFile) : tls(asio::ssl::context::tls_client), ws(std::in_place_type<PlainWs>, io) {
        tls.load_verify_file(caFile);
        tls.set_verify_mode(asio::ssl::verify_peer);
        // The stream turns to TLS only now, since it takes its verify settings from the context
        // when it is created.
        ws.emplace<TlsWs>(io, tls);
    }

    template <class Ws>
    int Connect(Ws& stream, int port, const std::string& target) {
        asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
        // The TCP connect and the TLS handshake block and throw on failure; the 5 s limit covers
        // the upgrade alone.
        beast::get_lowest_layer(stream).connect(endpoint);
        if constexpr (std::is_same_v<Ws, TlsWs>) stream.next_layer().handshake(asio::ssl::stream_base::client);
        // The asynchronous handshake also hands back a declined upgrade's response.
        websocket::response_type response;
        // A declined upgrade still counts as answered, so a 401 from the server is returned as
        // 401; a timeout or another error gives 0.
        bool answered = false;
        stream.async_handshake(response, "127.0.0.1:" + std::to_string(port), target,
                               [&](beast::error_code ec) { answered = !ec || ec == websocket::error::upgrade_declined; });
        // A context that ran out of work stays stopped, and without restart the next run would
        // return at once.
        io.restart();
        io.run_for(std::chrono::seconds(5));
        return answered ? response.result_int() : 0;
    }

    template <class Ws>
    std::optional<std::string> Read(Ws& stream, std::chrono::milliseconds wait) {
        beast::flat_buffer buffer;
        std::optional<beast::error_code> result;
        stream.async_read(buffer, [&](beast::error_code ec, std::size_t) { result = ec; });
        io.restart();
        io.run_for(wait);
        if (!result) {
            // The pending read still points at the local buffer and result, so it is cancelled and
            // its handler run to the end before they go out of scope.
            beast::get_lowest_layer(stream).cancel();
            io.restart();
            io.run();
            return std::nullopt;
        }
        lastError = *result;
        if (*result) return std::nullopt;
        return beast::buffers_to_string(buffer.data());
    }

    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    std::variant<PlainWs, TlsWs> ws;
    beast::error_code lastError;
};

GameTestClient::GameTestClient() : impl(std::make_unique<Impl>()) {}
GameTestClient::GameTestClient(const std::string& caFile) : impl(std::make_unique<Impl>(caFile)) {}
GameTestClient::~GameTestClient() = default;

int GameTestClient::Connect(int port, const std::string& target) {
    return std::visit([&](auto& ws) { return impl->Connect(ws, port, target); }, impl->ws);
}

void GameTestClient::Send(const std::string& text) {
    std::visit(
        [&](auto& ws) {
            ws.text(true);
            ws.write(asio::buffer(text));
        },
        impl->ws);
}

std::optional<std::string> GameTestClient::Read(std::chrono::milliseconds wait) {
    return std::visit([&](auto& ws) { return impl->Read(ws, wait); }, impl->ws);
}

// Beast reports closed after a close frame; a connection that merely drops gives another error,
// and so false here.
bool GameTestClient::LastReadClosed() const { return impl->lastError == websocket::error::closed; }

}  // namespace services::testing
