/*
 * Runs one accepted connection through a WebSocket session as coroutines. ServePlain and ServeTls
 * each build their own stream type and pass it to the same Serve template. Serve reads the HTTP
 * upgrade request, records its target, accepts the handshake, sends the greeting and hands over to
 * Echo, which answers messages until a command or a closed connection ends it. lastTarget is also
 * read from outside the coroutine, so it is written under mutex.
 */
#pragma once
// The WebSocket test server's state, shared by its translation units: WsTestServer.cpp (start,
// accept, the public side), WsTestServerPlain.cpp and WsTestServerTls.cpp (one stream kind each).
#include <utility>  // before asio: its awaitable header uses std::exchange without it

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "support/WsTestServer.h"

namespace wstest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;

struct WsTestServer::Impl {
    explicit Impl(Config c);
    ~Impl();

    asio::awaitable<void> Accept();
    // Never answers; the connection counts as ended when the client lets go of it.
    asio::awaitable<void> Hold(tcp::socket socket);
    void MarkEnded();
    // Each in a translation unit of its own, so each instantiates Beast once.
    asio::awaitable<void> ServeTls(tcp::socket socket);
    asio::awaitable<void> ServePlain(tcp::socket socket);

    template <class Ws>
    asio::awaitable<void> Serve(Ws& ws) {
        beast::flat_buffer buffer;
        beast::http::request<beast::http::string_body> request;
        // Reading the request here instead of leaving it to async_accept is what makes the target
        // available. A failure here or in the handshake throws out of Serve before MarkEnded, so
        // such a connection is not counted as ended.
        co_await beast::http::async_read(ws.next_layer(), buffer, request, asio::use_awaitable);
        {
            std::lock_guard lock(mutex);
            lastTarget = std::string(request.target());
        }
        co_await ws.async_accept(request, asio::use_awaitable);
        if (!config.greeting.empty()) co_await ws.async_write(asio::buffer(config.greeting), asio::use_awaitable);
        if (config.mode == Mode::Deaf) {
            // Suspends the coroutine without blocking the thread that runs io. Nothing reads from
            // ws meanwhile, so the client's close frame stays unanswered.
            asio::steady_timer forever(io, std::chrono::hours(1));
            co_await forever.async_wait(asio::use_awaitable);
        }
        // Beast reports the client's close as an error from async_read, so an exception is a
        // normal way out of Echo. Swallowing it lets MarkEnded run however the session ended.
        try {
            co_await Echo(ws);
        } catch (...) {
        }
        MarkEnded();
    }

    template <class Ws>
    asio::awaitable<void> Echo(Ws& ws) {
        for (;;) {
            beast::flat_buffer buffer;
            co_await ws.async_read(buffer, asio::use_awaitable);
            std::string text = beast::buffers_to_string(buffer.data());
            if (text == "drop") {
                // Closes the TCP socket beneath the WebSocket layer and any TLS layer, so no close
                // frame goes out.
                beast::get_lowest_layer(ws).close();
                co_return;
            }
            if (text.rfind("close ", 0) == 0) {
                // For "close 4001 bye now" the second space is at 10, so the code is the 4
                // characters from 6 and the reason is "bye now". Without a second space the count
                // is huge, substr takes the rest as the code, and the reason stays empty.
                auto space = text.find(' ', 6);
                websocket::close_reason reason;
                reason.code = static_cast<std::uint16_t>(std::stoi(text.substr(6, space - 6)));
                if (space != std::string::npos) reason.reason = text.substr(space + 1);
                co_await ws.async_close(reason, asio::use_awaitable);
                co_return;
            }
            if (text.rfind("burst ", 0) == 0) {
                int n = std::stoi(text.substr(6));
                for (int i = 0; i < n; ++i) {
                    // The buffer only points at the string, so the string has to outlive the
                    // suspended write.
                    std::string message = "m" + std::to_string(i);
                    co_await ws.async_write(asio::buffer(message), asio::use_awaitable);
                }
                co_await ws.async_close(websocket::close_reason(websocket::close_code::normal, "done"), asio::use_awaitable);
                co_return;
            }
            // Answers in the type of the message just read, so binary comes back as binary.
            ws.text(ws.got_text());
            co_await ws.async_write(buffer.data(), asio::use_awaitable);
        }
    }

    Config config;
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    tcp::acceptor acceptor;
    std::mutex mutex;
    std::condition_variable changed;
    std::string lastTarget;
    int accepted = 0;
    int ended = 0;
    // Declared last and so destroyed first; a std::thread still joinable at that point terminates
    // the program.
    std::thread thread;
};


}  // namespace wstest
