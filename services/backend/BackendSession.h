#pragma once
// One connection to the backend (plain TCP or TLS), served asynchronously: waiting costs no
// thread. A request has one deadline for its head and body together, a body declared above
// the limit is refused before any of it is read, and a kept-alive connection waits a bounded
// time for its next request.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "services/backend/BackendPipeline.h"

namespace services {

template <class Stream>
class BackendSession : public std::enable_shared_from_this<BackendSession<Stream>> {
public:
    BackendSession(Stream&& stream, BackendPipeline& pipeline) : stream(std::move(stream)), pipeline(pipeline) {}

    void Run() {
        boost::beast::error_code ec;
        auto peer = boost::beast::get_lowest_layer(stream).socket().remote_endpoint(ec);
        if (!ec) remoteAddress = peer.address().to_string();
        boost::beast::get_lowest_layer(stream).socket().set_option(boost::asio::ip::tcp::no_delay(true), ec);
        if constexpr (kTls) {
            Expire(pipeline.Limits().requestSeconds);
            stream.async_handshake(boost::asio::ssl::stream_base::server, Bind(&BackendSession::OnHandshake));
        } else {
            WaitForRequest();
        }
    }

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;
    static constexpr bool kTls = !std::is_same_v<Stream, boost::beast::tcp_stream>;
    static constexpr std::size_t kFirstRead = 4096;

    template <class Member>
    auto Bind(Member member) {
        return boost::beast::bind_front_handler(member, this->shared_from_this());
    }

    static std::string_view View(boost::beast::string_view text) { return {text.data(), text.size()}; }

    void Expire(double seconds) {
        boost::beast::get_lowest_layer(stream).expires_after(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds)));
    }

    void OnHandshake(boost::beast::error_code ec) {
        if (!ec) WaitForRequest();
    }

    // Idle until the next request's first bytes arrive; only then does its deadline start.
    void WaitForRequest() {
        if (buffer.size() > 0) {
            ReadHead();
            return;
        }
        Expire(pipeline.Limits().idleSeconds);
        stream.async_read_some(buffer.prepare(kFirstRead), Bind(&BackendSession::OnFirstBytes));
    }

    void OnFirstBytes(boost::beast::error_code ec, std::size_t count) {
        if (ec) return;  // closed, reset or idle too long: the connection ends here
        buffer.commit(count);
        ReadHead();
    }

    void ReadHead() {
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(pipeline.Limits().maxHeaderBytes));
        parser->body_limit(std::numeric_limits<std::uint64_t>::max());  // the declared length is checked below
        Expire(pipeline.Limits().requestSeconds);
        boost::beast::http::async_read_header(stream, buffer, *parser, Bind(&BackendSession::OnHead));
    }

    void OnHead(boost::beast::error_code ec, std::size_t) {
        if (ec) {
            RefuseOrClose(ec);
            return;
        }
        std::optional<std::uint64_t> declared;
        if (parser->content_length()) declared = *parser->content_length();
        if (declared && *declared > pipeline.Limits().maxBodyBytes) {
            Refuse(413);
            return;
        }
        parser->body_limit(pipeline.Limits().maxBodyBytes);  // bounds a chunked body too
        if (parser->is_done()) {
            OnBody({}, 0);  // no body (most GETs): answered without another trip through the loop
            return;
        }
        auto expect = parser->get()[boost::beast::http::field::expect];
        if (boost::beast::iequals(expect, "100-continue")) {
            boost::asio::async_write(stream, boost::asio::buffer(kContinue, sizeof kContinue - 1),
                                     Bind(&BackendSession::OnContinue));
            return;
        }
        ReadBody();
    }

    void OnContinue(boost::beast::error_code ec, std::size_t) {
        if (!ec) ReadBody();
    }

    void ReadBody() {
        boost::beast::http::async_read(stream, buffer, *parser, Bind(&BackendSession::OnBody));
    }

    void OnBody(boost::beast::error_code ec, std::size_t) {
        if (ec) {
            RefuseOrClose(ec);
            return;
        }
        HttpRequest req = RequestOf(parser->get());
        bool keepAlive = parser->get().keep_alive();
        if (!req.SetTarget(View(parser->get().target()))) {
            req.path = "-";
            Write(pipeline.Refuse(req, 400), false);
            return;
        }
        Write(pipeline.Answer(req), keepAlive);
    }

    // A request that cannot be read to its end: refused when it broke a limit or the rules of
    // HTTP; a peer that went away or ran out of time is just let go.
    void RefuseOrClose(boost::beast::error_code ec) {
        namespace http = boost::beast::http;
        if (ec == http::error::body_limit) {
            Refuse(413);
        } else if (ec == http::error::header_limit) {
            Refuse(431);
        } else if (ec == http::error::end_of_stream || ec == http::error::partial_message) {
            return;
        } else if (ec.category() == http::make_error_code(http::error::bad_target).category()) {
            Refuse(400);
        }
    }

    void Refuse(int status) {
        HttpRequest req;
        if (parser->is_header_done()) {
            req = RequestOf(parser->get());
            req.body.clear();
            req.SetTarget(View(parser->get().target()));
        }
        if (req.path.empty()) req.path = "-";
        Write(pipeline.Refuse(req, status), false);
    }

    HttpRequest RequestOf(boost::beast::http::request<boost::beast::http::string_body>& message) {
        HttpRequest req;
        req.method = std::string(View(message.method_string()));
        for (const auto& field : message) {
            req.headers.emplace(std::string(View(field.name_string())), std::string(View(field.value())));
        }
        req.body = std::move(message.body());
        req.remoteAddress = remoteAddress;
        return req;
    }

    void Write(HttpResponse answer, bool keepAlive) {
        namespace http = boost::beast::http;
        bool head = parser && parser->is_header_done() && parser->get().method() == http::verb::head;
        unsigned version = parser && parser->is_header_done() ? parser->get().version() : 11;
        response.emplace(static_cast<http::status>(answer.status), version);
        if (!answer.contentType.empty()) {
            response->set(http::field::content_type, answer.contentType);
        } else if (!answer.body.empty()) {
            response->set(http::field::content_type, "text/plain");
        }
        for (auto& [name, value] : answer.headers) response->set(name, value);
        response->keep_alive(keepAlive);
        response->content_length(answer.body.size());
        if (!head) response->body() = std::move(answer.body);
        closeAfter = !keepAlive;
        http::async_write(stream, *response, Bind(&BackendSession::OnWrite));
    }

    void OnWrite(boost::beast::error_code ec, std::size_t) {
        if (ec) return;
        response.reset();
        if (!closeAfter) {
            WaitForRequest();
            return;
        }
        Shutdown();
    }

    // Ends the connection without cutting off an answer the peer has not read yet: stop
    // sending, then read and drop what still comes for a moment.
    void Shutdown() {
        if constexpr (kTls) {
            Expire(1.0);
            stream.async_shutdown([self = this->shared_from_this()](boost::beast::error_code) {});
        } else {
            boost::beast::error_code ignored;
            stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
            Expire(2.0);
            Drain();
        }
    }

    void Drain() {
        buffer.clear();
        stream.async_read_some(buffer.prepare(kFirstRead), [self = this->shared_from_this()](boost::beast::error_code ec, std::size_t) {
            if (!ec) self->Drain();
        });
    }

    static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";

    Stream stream;
    BackendPipeline& pipeline;
    std::string remoteAddress;
    boost::beast::flat_buffer buffer;
    std::optional<Parser> parser;
    std::optional<Response> response;
    bool closeAfter = false;
};

}  // namespace services
