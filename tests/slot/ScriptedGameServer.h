/*
 * Runs an io_context on a thread of its own, where one coroutine accepts sockets and hands each to
 * another that serves it until an error ends the connection. The test thread does not touch the
 * streams: Push and CloseAll post their work to the io thread and return before it is done, so a
 * test has to poll for the effect. What the server has seen goes the other way as copies taken
 * under a mutex.
 */
#pragma once
// A scripted game server on 127.0.0.1 for the slot tests: it accepts WebSocket connections,
// keeps what the client sends, and sends what the test tells it to, when it tells it to.
// With a greeting it greets every new connection (the balance push of the real server).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace slottest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class ScriptedGameServer {
public:
    explicit ScriptedGameServer(std::string greeting = "") : greeting(std::move(greeting)) {
        // Queued before the thread starts, because run() returns at once when it has no work. The
        // waiting accept then keeps it going.
        asio::co_spawn(io, Accept(), asio::detached);
        thread = std::thread([this] { io.run(); });
    }
    ~ScriptedGameServer() {
        // Makes run() return even with connections open. The join must follow before the members
        // go, since the coroutines use them.
        io.stop();
        thread.join();
    }

    // While set, every upgrade request is answered "403 Forbidden" (a refused launch).
    void RefuseUpgrades(bool refuse) { refusing = refuse; }

    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(acceptor.local_endpoint().port()) + "/ws"; }

    // Sends one text message on every open connection.
    void Push(const std::string& text) {
        // The text is captured by value, as the caller's string may be gone when the handler runs.
        asio::post(io, [this, text] {
            for (auto& ws : live) {
                // With an error code a failed write does not throw out of run(), and the remaining
                // streams still get their text.
                boost::system::error_code ec;
                ws->text(true);
                ws->write(asio::buffer(text), ec);
            }
        });
    }
    // Closes every open connection with a close frame.
    void CloseAll() {
        asio::post(io, [this] {
            for (auto& ws : live) {
                boost::system::error_code ec;
                ws->close(websocket::close_code::going_away, ec);
            }
            // Each Serve still holds its own stream, and its later erase simply finds nothing.
            live.clear();
        });
    }
    std::vector<std::string> Received() {
        std::lock_guard lock(mutex);
        return received;
    }
    std::string LastTarget() {
        std::lock_guard lock(mutex);
        return lastTarget;
    }
    int Opened() {
        std::lock_guard lock(mutex);
        return opened;
    }

private:
    using Stream = websocket::stream<beast::tcp_stream>;

    asio::awaitable<void> Accept() {
        for (;;) {
            tcp::socket socket = co_await acceptor.async_accept(asio::use_awaitable);
            asio::co_spawn(io, Serve(std::make_shared<Stream>(std::move(socket))), asio::detached);
        }
    }

    asio::awaitable<void> Serve(std::shared_ptr<Stream> ws) {
        try {
            beast::flat_buffer buffer;
            beast::http::request<beast::http::string_body> request;
            co_await beast::http::async_read(ws->next_layer(), buffer, request, asio::use_awaitable);
            if (refusing) {
                beast::http::response<beast::http::string_body> refusal{beast::http::status::forbidden, request.version()};
                refusal.body() = "forbidden";
                refusal.prepare_payload();
                co_await beast::http::async_write(ws->next_layer(), refusal, asio::use_awaitable);
                // Leaves before anything is recorded, so a refused attempt changes neither Opened
                // nor LastTarget.
                co_return;
            }
            // The request has already been read from the socket, so it is passed on here; the
            // handshake could not read it a second time.
            co_await ws->async_accept(request, asio::use_awaitable);
            {
                // The block releases the lock before the next co_await, so it is not held while
                // the coroutine is suspended.
                std::lock_guard lock(mutex);
                lastTarget = std::string(request.target());
                ++opened;
            }
            live.push_back(ws);
            if (!greeting.empty()) co_await ws->async_write(asio::buffer(greeting), asio::use_awaitable);
            for (;;) {
                beast::flat_buffer in;
                // A pending read is also what lets Beast answer pings and close frames.
                co_await ws->async_read(in, asio::use_awaitable);
                std::lock_guard lock(mutex);
                received.push_back(beast::buffers_to_string(in.data()));
            }
        } catch (...) {
        }
        std::erase(live, ws);
    }

    std::string greeting;
    // Set by the test thread and read by the io thread.
    std::atomic<bool> refusing{false};
    asio::io_context io;
    // Port 0 lets the system pick a free port, which Url then reads back. Declared after io, which
    // it is built from.
    tcp::acceptor acceptor{io, {asio::ip::make_address("127.0.0.1"), 0}};
    std::vector<std::shared_ptr<Stream>> live;  // io thread only
    std::mutex mutex;
    std::vector<std::string> received;
    std::string lastTarget;
    int opened = 0;
    std::thread thread;
};

}  // namespace slottest
