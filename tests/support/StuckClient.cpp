/*
 * Plays a WebSocket client that leaves the server's answers unread until told to drain them. The
 * io context has no thread of its own: it runs inside SendUntilBlocked and DrainToClose, on the
 * caller's thread. A write that blocked in the first stays outstanding in Impl and may finish
 * during the second, so sending comes first and draining last.
 */
#include "support/StuckClient.h"

#include <utility>  // before asio: its awaitable header uses std::exchange without it

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <functional>
#include <optional>

namespace services::testing {
namespace {

namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;

}  // namespace

struct StuckClient::Impl {
    explicit Impl() : ws(io) {}
    // Declared before ws, which is built on it and must be destroyed first.
    boost::asio::io_context io;
    beast::websocket::stream<tcp::socket> ws;
    bool pending = false;
};

StuckClient::StuckClient(int port, const std::string& target) : impl(std::make_unique<Impl>()) {
    tcp::socket& socket = impl->ws.next_layer();
    // Opened by hand so that the buffer sizes are set before connect, when TCP settles its window.
    socket.open(tcp::v4());
    // Fixed small buffers: the kernel then holds little of either direction.
    socket.set_option(boost::asio::socket_base::receive_buffer_size(4096));
    socket.set_option(boost::asio::socket_base::send_buffer_size(4096));
    socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
    impl->ws.handshake("127.0.0.1", target);
    impl->ws.text(true);
}

StuckClient::~StuckClient() = default;

// The blocked frame is not counted: if the third one stalls, the result is 2. Beast allows one
// outstanding write, so do not send again after a stall.
int StuckClient::SendUntilBlocked(int limit, const std::string& frame) {
    auto& ws = impl->ws;
    auto& io = impl->io;
    for (int sent = 0; sent < limit; ++sent) {
        impl->pending = true;
        // The handler may run after this function has returned, so it holds the Impl and no
        // locals.
        ws.async_write(boost::asio::buffer(frame),
                       [state = impl.get()](beast::error_code, std::size_t) { state->pending = false; });
        // run_for leaves the context stopped once it is out of work, and without a restart the
        // next run would return at once. For the same reason a frame that goes out does not use up
        // the 2 s.
        io.restart();
        io.run_for(std::chrono::seconds(2));
        if (impl->pending) return sent;
    }
    return limit;
}

int StuckClient::DrainToClose(std::chrono::seconds wait) {
    auto& ws = impl->ws;
    auto& io = impl->io;
    auto end = std::chrono::steady_clock::now() + wait;
    beast::flat_buffer buffer;
    std::optional<beast::error_code> result;
    std::function<void()> readNext = [&] {
        ws.async_read(buffer, [&](beast::error_code ec, std::size_t) {
            if (ec) {
                result = ec;
                return;
            }
            // Drops the message just read, so the buffer does not grow with the backlog.
            buffer.consume(buffer.size());
            readNext();
        });
    };
    readNext();
    io.restart();
    while (!result && std::chrono::steady_clock::now() < end) io.run_for(std::chrono::milliseconds(50));
    if (!result) return -1;
    // A close code exists after a proper close handshake; a dropped connection gives -1, as a
    // time-out does.
    return *result == beast::websocket::error::closed ? static_cast<int>(ws.reason().code) : -1;
}

int PolicyErrorCloseCode() { return static_cast<int>(beast::websocket::close_code::policy_error); }

}  // namespace services::testing
