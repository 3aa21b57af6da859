/*
 * Does each step with blocking Beast calls on one stream: connect and upgrade in the constructor,
 * then one write and one read per round trip, where a failure throws.
 */
#include "support/RawWsClient.h"

#include <utility>  // before asio: its awaitable header uses std::exchange without it

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace wstest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

struct RawWsClient::Impl {
    asio::io_context io;
    websocket::stream<tcp::socket> ws{io};
    beast::flat_buffer buffer;
};

RawWsClient::RawWsClient(unsigned short port) : impl(std::make_unique<Impl>()) {
    impl->ws.next_layer().connect({asio::ip::make_address("127.0.0.1"), port});
    impl->ws.handshake("127.0.0.1:" + std::to_string(port), "/ws");
    impl->ws.text(true);
}

RawWsClient::~RawWsClient() {
    beast::error_code ec;
    // The error_code overload keeps a failed close from throwing out of the destructor.
    impl->ws.close(websocket::close_code::normal, ec);
}

void RawWsClient::RoundTrip(const std::string& text) {
    impl->ws.write(asio::buffer(text));
    impl->ws.read(impl->buffer);
    // Empties the buffer for reuse; otherwise the next answer would be appended to this one.
    impl->buffer.consume(impl->buffer.size());
}

}  // namespace wstest
