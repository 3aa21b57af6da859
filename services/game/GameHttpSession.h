/*
 * Serves HTTP on one accepted connection, plain or TLS, until it closes or becomes a WebSocket.
 * Run leads through the TLS handshake, if there is one, to DoRead; OnRead then sends each request
 * to Upgrade or Serve, and both answer through Reply. OnWrite either reads the next request or
 * shuts down. One operation is pending at a time, which is why a single parser and a single
 * response are enough.
 */
#pragma once
// The HTTP side of a game connection: a WebSocket upgrade to "/ws" is admitted only with a
// valid signed launch (else 403 with the reason, before any WebSocket exists); other requests
// are the dev controls when they are on, else 404.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "services/common/ServiceLog.h"
#include "services/game/GameDevRoutes.h"
#include "services/game/GameHub.h"
#include "services/game/GameServerContext.h"
#include "services/game/GameWsStart.h"
#include "services/game/LaunchCheck.h"

namespace services {

// Each pending operation holds a shared pointer to the session, and nothing here stores another.
// The object must therefore be owned by a shared_ptr before Run, and it is destroyed once a
// handler returns without starting new work.
template <class Stream>
class GameHttpSession : public std::enable_shared_from_this<GameHttpSession<Stream>> {
public:
    GameHttpSession(Stream&& stream, GameServerContext& context) : stream(std::move(stream)), context(context) {}

    void Run() {
        if constexpr (kTls) {
            boost::beast::get_lowest_layer(stream).expires_after(kIdle);
            stream.async_handshake(boost::asio::ssl::stream_base::server,
                                   boost::beast::bind_front_handler(&GameHttpSession::OnHandshake, this->shared_from_this()));
        } else {
            DoRead();
        }
    }

private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;
    // A Stream other than the plain tcp_stream is taken to be TLS and gets a handshake and a TLS
    // shutdown.
    static constexpr bool kTls = !std::is_same_v<Stream, boost::beast::tcp_stream>;
    static constexpr std::chrono::seconds kIdle{30};
    // 262144 bytes; a larger body fails the read, and the connection is dropped without a reply.
    static constexpr std::size_t kMaxBodyBytes = 256 * 1024;

    void OnHandshake(boost::beast::error_code ec) {
        if (ec) return;
        DoRead();
    }

    void DoRead() {
        // A parser reads one message only, so each request gets a new one. The buffer is kept, as
        // it may already hold the start of the next request.
        parser.emplace();
        parser->body_limit(kMaxBodyBytes);
        // Starts a new 30 seconds for each request; the reply written after it runs on the same
        // deadline.
        boost::beast::get_lowest_layer(stream).expires_after(kIdle);
        boost::beast::http::async_read(stream, buffer, *parser,
                                       boost::beast::bind_front_handler(&GameHttpSession::OnRead, this->shared_from_this()));
    }

    void OnRead(boost::beast::error_code ec, std::size_t) {
        if (ec == boost::beast::http::error::header_limit) {
            // Said, not reset: a client with an oversized header learns why it was refused.
            Request head;
            // No complete request was parsed, so an empty HTTP/1.1 one gives Reply the version it
            // needs.
            head.version(11);
            Reply(head, boost::beast::http::status::request_header_fields_too_large, "request header too large", false);
            return;
        }
        if (ec) {
            // end_of_stream means the peer closed between requests and gets an orderly close;
            // after other errors the connection is just dropped.
            if (ec != boost::beast::http::error::end_of_stream) return;
            Shutdown();
            return;
        }
        Request request = parser->release();
        if (boost::beast::websocket::is_upgrade(request)) {
            Upgrade(std::move(request));
            return;
        }
        Serve(request);
    }

    // The checks run in this order so that a nonce is claimed only for the right path and a
    // verified launch. A request refused earlier leaves the launch usable.
    void Upgrade(Request request) {
        LaunchTarget target = LaunchCheck::ParseTarget(std::string(request.target()));
        if (target.path != "/ws") {
            Reply(request, boost::beast::http::status::not_found, "no WebSocket at this path", false);
            return;
        }
        LaunchVerdict verdict = LaunchCheck::Verify(target, context.launchSecret, NowSeconds(), context.maxSignAgeSeconds);
        if (!verdict.accepted) {
            Refuse(std::move(request), verdict.reason);
            return;
        }
        // The user is looked up on a reader connection and the launch's nonce claimed.
        GameHub::Admission admission = context.hub.Admit(verdict.userId, verdict.nonce);
        if (admission != GameHub::Admission::Admitted) {
            Refuse(std::move(request), admission == GameHub::Admission::UnknownUser
                                           ? "unknown user"
                                           : "launch in use or expired: launch the game again");
            return;
        }
        // The deadline set in DoRead would otherwise still run and cut the WebSocket off within 30
        // seconds.
        boost::beast::get_lowest_layer(stream).expires_never();
        // The stream has moved on, so nothing may use it here afterwards; this session ends when
        // the handler returns.
        StartGameWsSession(std::move(stream), verdict.userId, verdict.nonce, context, std::move(request));
    }

    void Refuse(Request request, const std::string& reason) {
        SLog::Warn("game: connection refused: " + reason);
        Reply(request, boost::beast::http::status::forbidden, reason, false);
    }

    void Serve(const Request& request) {
        std::string path = LaunchCheck::ParseTarget(std::string(request.target())).path;
        // With dev controls off, their paths get the same 404 as unknown ones.
        if (!context.devControls || !GameDevRoutes::Handles(path)) {
            Reply(request, boost::beast::http::status::not_found, R"({"error":"not found"})", request.keep_alive());
            return;
        }
        DevReply reply = GameDevRoutes::Handle(context.hub, std::string(request.method_string()), path, request.body());
        Reply(request, static_cast<boost::beast::http::status>(reply.status), reply.body, request.keep_alive());
    }

    void Reply(const Request& request, boost::beast::http::status status, std::string body, bool keepAlive) {
        // Kept in a member because async_write needs the message alive until OnWrite.
        response.emplace(status, request.version());
        response->set(boost::beast::http::field::content_type,
                      body.starts_with("{") ? "application/json" : "text/plain; charset=utf-8");
        response->keep_alive(keepAlive);
        response->body() = std::move(body);
        // Sets Content-Length from the body, so it must come after the body is in place.
        response->prepare_payload();
        boost::beast::http::async_write(stream, *response,
                                        boost::beast::bind_front_handler(&GameHttpSession::OnWrite, this->shared_from_this()));
    }

    void OnWrite(boost::beast::error_code ec, std::size_t) {
        if (ec) return;
        if (response->keep_alive()) {
            DoRead();
            return;
        }
        Shutdown();
    }

    void Shutdown() {
        if constexpr (kTls) {
            // The handler does nothing but keep the session, and so the stream, alive until the
            // TLS shutdown ends.
            stream.async_shutdown([self = this->shared_from_this()](boost::beast::error_code) {});
        } else {
            boost::beast::error_code ignored;
            stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
        }
    }

    static long long NowSeconds() {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }

    Stream stream;
    GameServerContext& context;
    boost::beast::flat_buffer buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser;
    std::optional<Response> response;
};

}  // namespace services
