/*
 * Serves WebSocket clients with coroutines on a single io thread, while the test steers it from
 * its own thread. Accept starts one Serve per connection, which reads the upgrade request, refuses
 * or accepts it, and then stores the incoming messages. Push, Freeze and CloseAll post their work
 * to the io thread, because the list of live streams is touched only there. What a test reads back
 * is guarded by a mutex.
 */
#include "support/ScriptedGameServer.h"

#include <utility>  // before asio: its awaitable header uses std::exchange without it

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace slottest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

struct ScriptedGameServer::Impl {
    using Stream = websocket::stream<beast::tcp_stream>;

    explicit Impl(std::string hello) : greeting(std::move(hello)) {
        asio::co_spawn(io, Accept(), asio::detached);
        // Started in the body, when all other members are ready; the acceptor already listens, so
        // clients can connect at once.
        thread = std::thread([this] { io.run(); });
    }
    ~Impl() {
        // Makes io.run() return even with reads pending; the suspended coroutines are destroyed
        // later with the io_context.
        io.stop();
        thread.join();
    }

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
            // The upgrade request is read by hand so that it can be refused or its target kept;
            // async_accept then takes the parsed request.
            co_await beast::http::async_read(ws->next_layer(), buffer, request, asio::use_awaitable);
            if (refusing) {
                beast::http::response<beast::http::string_body> refusal{beast::http::status::forbidden, request.version()};
                refusal.body() = "forbidden";
                refusal.prepare_payload();
                co_await beast::http::async_write(ws->next_layer(), refusal, asio::use_awaitable);
                co_return;
            }
            co_await ws->async_accept(request, asio::use_awaitable);
            {
                std::lock_guard lock(mutex);
                lastTarget = std::string(request.target());
                ++opened;
            }
            // Nothing suspends between the count above and this line, so a Push made after
            // Opened() has risen finds the stream in the list.
            live.push_back(ws);
            if (!greeting.empty()) co_await ws->async_write(asio::buffer(greeting), asio::use_awaitable);
            for (;;) {
                beast::flat_buffer in;
                beast::error_code ec;
                co_await ws->async_read(in, asio::redirect_error(asio::use_awaitable, ec));
                // Frozen: hold the socket open and never read or write again.
                while (frozen) {
                    // A timer wait instead of a sleep leaves the io thread free for other
                    // coroutines. Nothing clears frozen, so the loop lasts as long as the server.
                    asio::steady_timer pause(io, std::chrono::milliseconds(20));
                    co_await pause.async_wait(asio::use_awaitable);
                }
                // Tested only after the frozen loop: Freeze cancels the pending read, and leaving
                // on that error would close the socket.
                if (ec) break;
                std::lock_guard lock(mutex);
                received.push_back(beast::buffers_to_string(in.data()));
            }
        } catch (...) {
        }
        // Removes nothing if CloseAll has already cleared the list or the upgrade was refused.
        std::erase(live, ws);
    }

    std::string greeting;
    asio::io_context io;
    tcp::acceptor acceptor{io, {asio::ip::make_address("127.0.0.1"), 0}};
    std::vector<std::shared_ptr<Stream>> live;  // io thread only
    std::mutex mutex;
    std::vector<std::string> received;
    std::string lastTarget;
    int opened = 0;
    std::atomic<bool> refusing{false};
    std::atomic<bool> frozen{false};
    std::thread thread;
};

ScriptedGameServer::ScriptedGameServer(std::string greeting) : impl(std::make_unique<Impl>(std::move(greeting))) {}
ScriptedGameServer::~ScriptedGameServer() = default;

std::string ScriptedGameServer::Url() const {
    return "ws://127.0.0.1:" + std::to_string(impl->acceptor.local_endpoint().port()) + "/ws";
}

void ScriptedGameServer::Push(const std::string& text) {
    Impl* state = impl.get();
    asio::post(state->io, [state, text] {
        for (auto& ws : state->live) {
            boost::system::error_code ec;
            ws->text(true);
            // A failure lands in ec, so one dead client does not keep the text from the others.
            ws->write(asio::buffer(text), ec);
        }
    });
}

void ScriptedGameServer::Freeze() {
    Impl* state = impl.get();
    // Set before the cancel is posted, so the reader it wakes already sees the flag.
    state->frozen = true;
    asio::post(state->io, [state] {
        for (auto& ws : state->live) beast::get_lowest_layer(*ws).socket().cancel();
    });
}

void ScriptedGameServer::RefuseUpgrades(bool refuse) { impl->refusing = refuse; }

void ScriptedGameServer::CloseAll() {
    Impl* state = impl.get();
    asio::post(state->io, [state] {
        for (auto& ws : state->live) {
            boost::system::error_code ec;
            ws->close(websocket::close_code::going_away, ec);
        }
        state->live.clear();
    });
}

std::vector<std::string> ScriptedGameServer::Received() {
    std::lock_guard lock(impl->mutex);
    return impl->received;
}

std::string ScriptedGameServer::LastTarget() {
    std::lock_guard lock(impl->mutex);
    return impl->lastTarget;
}

int ScriptedGameServer::Opened() {
    std::lock_guard lock(impl->mutex);
    return impl->opened;
}

}  // namespace slottest
