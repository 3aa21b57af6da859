/*
 * Runs one WebSocket connection as coroutines: resolve, TCP connect, TLS if the stream has it,
 * upgrade, then a read loop, while a second coroutine drains the outgoing texts. The steps share
 * the flags `open`, `closing` and `writing` without a lock, so everything must run on the one IO
 * thread. Results leave through the event queue, which takes a single final event per session;
 * several failure paths may therefore report without coordinating. The object must be owned by a
 * shared_ptr before Start, because running work keeps it alive that way.
 */
#pragma once
// The session over a plain or a TLS stream; the two differ only in the TLS handshake.
#include <chrono>
#include <deque>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>  // before asio: its awaitable header uses std::exchange without it

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "net/ws/WsSession.h"
#include "net/ws/WsTls.h"

namespace net::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using boost::system::error_code;

// The explicit cast is needed because a fractional duration does not convert to whole clock ticks
// by itself; 0.5 becomes half a second, and anything below one tick is cut off.
inline std::chrono::steady_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

template <class Next>
class WsStreamSession : public WsSession, public std::enable_shared_from_this<WsStreamSession<Next>> {
public:
    // Decided at compile time, since the TLS steps call members that a plain stream does not have.
    static constexpr bool kTls = std::is_same_v<Next, beast::ssl_stream<beast::tcp_stream>>;

    // The extra arguments go to the stream's constructor after `io`. `where` reads `this->setup`
    // because the parameter of the same name has already been moved from.
    template <class... StreamArgs>
    WsStreamSession(asio::io_context& io, WsSessionSetup setup, StreamArgs&... streamArgs)
        : setup(std::move(setup)), resolver(io), resolveTimer(io), ws(io, streamArgs...),
          where(this->setup.url.Describe()) {}

    void Start() override {
        // A Close that ran first leaves nothing to start.
        if (!closing) Spawn(Run());
    }

    void Send(std::string text) override {
        if (!open || closing) return;
        outbox.push_back(std::move(text));
        if (writing) return;
        // Beast allows one write at a time, so one loop does them all. Setting the flag before
        // spawning makes a second Send only queue its text: three quick Sends give one loop and
        // three entries.
        writing = true;
        Spawn(WriteLoop());
    }

    void Close() override {
        if (closing) return;
        // Set before anything else, so that connection steps which resume later see it and stop
        // quietly.
        closing = true;
        if (!open) return Abort();
        // With a write in progress, WriteLoop starts the handshake itself once the outbox is
        // empty.
        if (!writing) Spawn(CloseHandshake());
    }

private:
    // Never shown to the player: it is returned only when `closing` is set, and Run leaves on that
    // flag before it looks at the text.
    static constexpr const char* kAbandoned = "abandoned";

    void Spawn(asio::awaitable<void> work) {
        // The completion handler holds a shared_ptr, so the session outlives the coroutine even if
        // the client has let go of it. An exception that escapes the coroutine ends in Fail.
        asio::co_spawn(resolver.get_executor(), std::move(work), [self = this->shared_from_this()](std::exception_ptr e) {
            if (e) self->Fail(e);
        });
    }

    void Fail(std::exception_ptr e) {
        std::string why = "unknown failure";
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            why = ex.what();
        } catch (...) {
        }
        Report("Connection to " + where + " failed: " + why);
        Abort();
    }

    // Has no effect once the session has ended in the queue, so errors that follow a Close or an
    // earlier failure stay silent.
    void Report(std::string error) { setup.queue->End(setup.id, {WsEvent::Kind::Error, std::move(error)}); }

    // Hard stop without a close handshake. Pending operations complete with an error, and their
    // coroutines then unwind through their own checks.
    void Abort() {
        open = false;
        closing = true;
        resolver.cancel();
        resolveTimer.cancel();
        beast::get_lowest_layer(ws).close();
    }

    asio::awaitable<void> Run() {
        std::string failure = co_await Open();
        // Upgrade does not look at `closing`, so this also catches a Close that came during that
        // step.
        if (closing) co_return;
        if (!failure.empty()) {
            Report(std::move(failure));
            Abort();
            co_return;
        }
        // If the main thread has already ended the session, the queue refuses Opened; a Close
        // still waiting to run here then finds `open` set and shuts down properly.
        open = true;
        setup.queue->Open(setup.id);
        co_await ReadLoop();
    }

    // Empty when the connection is open, otherwise why not.
    asio::awaitable<std::string> Open() {
        const WsOptions& options = setup.options;
        const WsUrl& url = setup.url;
        error_code ec;

        // The resolver has no deadline of its own, hence the timer. Each step gets a fresh limit:
        // with the defaults, resolve, connect, TLS and upgrade may take 10 s each, 40 s in all.
        resolveTimer.expires_after(Seconds(options.connectTimeoutSeconds));
        resolveTimer.async_wait([this, self = this->shared_from_this()](error_code timerEc) {
            if (timerEc) return;
            // A cancelled lookup looks the same whoever cancelled it; the flag tells a timeout
            // from an abandoned attempt.
            resolveTimedOut = true;
            resolver.cancel();
        });
        auto endpoints = co_await resolver.async_resolve(url.host, url.port, asio::ip::tcp::resolver::numeric_service,
                                                         asio::redirect_error(asio::use_awaitable, ec));
        resolveTimer.cancel();
        // Close may come before or between the steps; an abandoned attempt goes no further.
        if (closing) co_return kAbandoned;
        // Comes before the `ec` check, which would otherwise report the timeout as a plain
        // cancellation.
        if (resolveTimedOut) co_return "Timed out resolving " + where;
        if (ec) co_return "Cannot resolve " + where + ": " + ec.message();

        auto& tcp = beast::get_lowest_layer(ws);
        // One deadline covers all the resolved addresses together, not each of them.
        tcp.expires_after(Seconds(options.connectTimeoutSeconds));
        co_await tcp.async_connect(endpoints, asio::redirect_error(asio::use_awaitable, ec));
        if (ec == beast::error::timeout) co_return "Timed out connecting to " + where;
        if (closing) co_return kAbandoned;
        if (ec) co_return "Cannot connect to " + where + ": " + ec.message();

        if constexpr (kTls) {
            std::string failure = co_await TlsHandshake();
            if (!failure.empty()) co_return failure;
            if (closing) co_return kAbandoned;
        }
        co_return co_await Upgrade();
    }

    asio::awaitable<std::string> TlsHandshake() {
        auto& tls = ws.next_layer();
        const WsUrl& url = setup.url;
        if (!WsTls::PrepareStream(tls.native_handle(), url.host, url.HostIsIp()))
            co_return "Cannot set up TLS for " + where;
        // Ties the certificate to the requested host; a valid chain alone could belong to another
        // name.
        tls.set_verify_callback(asio::ssl::host_name_verification(url.host));
        // Replaces the deadline left over from connecting, which would otherwise keep running.
        beast::get_lowest_layer(ws).expires_after(Seconds(setup.options.handshakeTimeoutSeconds));
        error_code ec;
        co_await tls.async_handshake(asio::ssl::stream_base::client, asio::redirect_error(asio::use_awaitable, ec));
        if (ec == beast::error::timeout) co_return "Timed out in the TLS handshake with " + where;
        if (ec) co_return "TLS handshake with " + where + " failed: " + WsTls::DescribeFailure(tls.native_handle(), ec);
        co_return std::string();
    }

    asio::awaitable<std::string> Upgrade() {
        // From here the WebSocket layer keeps its own time: the handshake (and the close
        // handshake) are bounded; once open, a quiet connection is pinged, and one that
        // stays silent past the idle timeout is lost.
        beast::get_lowest_layer(ws).expires_never();
        // No idle limit or pings yet; those are set after the handshake succeeds.
        websocket::stream_base::timeout timeout{Seconds(setup.options.handshakeTimeoutSeconds),
                                                websocket::stream_base::none(), false};
        ws.set_option(timeout);
        ws.read_message_max(setup.options.maxMessageBytes);
        if (setup.options.deflate) {
            // Has to be set before the handshake, whose request carries the offer.
            websocket::permessage_deflate deflate;
            deflate.client_enable = true;
            // Requests are tiny: a small window and state for what this side compresses.
            deflate.client_max_window_bits = 10;
            // Ten window bits mean 2^10 = 1024 bytes of history.
            deflate.memLevel = 4;
            ws.set_option(deflate);
        }
        // Kept so that a refusal can name its status, as in "refused: HTTP 403".
        websocket::response_type response;
        error_code ec;
        co_await ws.async_handshake(response, setup.url.HostHeader(), setup.url.target,
                                    asio::redirect_error(asio::use_awaitable, ec));
        if (ec == beast::error::timeout) co_return "Timed out in the WebSocket handshake with " + where;
        if (ec == websocket::error::upgrade_declined)
            co_return "WebSocket handshake with " + where + " refused: HTTP " + std::to_string(response.result_int());
        if (ec) co_return "WebSocket handshake with " + where + " failed: " + ec.message();
        // With the default of 20 s, a ping goes out after 10 s of silence and the connection
        // counts as lost at 20 s.
        ws.set_option(websocket::stream_base::timeout{Seconds(setup.options.handshakeTimeoutSeconds),
                                                      Seconds(setup.options.idleTimeoutSeconds), true});
        co_return std::string();
    }

    // Keeps a read pending at all times, as Beast handles incoming pings and pongs as part of
    // reading.
    asio::awaitable<void> ReadLoop() {
        for (;;) {
            error_code ec;
            co_await ws.async_read(incoming, asio::redirect_error(asio::use_awaitable, ec));
            if (ec) {
                ReadEnded(ec);
                co_return;
            }
            // Binary frames are read as UTF-8 text too: every game-server message is text.
            setup.queue->Message(setup.id, beast::buffers_to_string(incoming.data()));
            // Without this the next message would be appended to the one just delivered.
            incoming.consume(incoming.size());
        }
    }

    void ReadEnded(const error_code& ec) {
        open = false;
        // The close handshake is complete, whichever side began it. If this side did, Closed is
        // already queued and this one is dropped.
        if (ec == websocket::error::closed) {
            const websocket::close_reason& reason = ws.reason();
            setup.queue->End(setup.id, {WsEvent::Kind::Closed, std::string(reason.reason.data(), reason.reason.size()), int(reason.code)});
            return;
        }
        if (ec == beast::error::timeout) {
            Report("Connection to " + where + " lost: no answer to keep-alive pings");
        } else {
            Report("Connection to " + where + " lost: " + ec.message());
        }
        Abort();
    }

    asio::awaitable<void> WriteLoop() {
        while (!outbox.empty() && open) {
            error_code ec;
            ws.text(true);
            // The write refers to the string's own memory, so the entry stays at the front until
            // it is done; a Send appending to the deque does not move it.
            co_await ws.async_write(asio::buffer(outbox.front()), asio::redirect_error(asio::use_awaitable, ec));
            if (ec) {
                writing = false;
                Report("Sending to " + where + " failed: " + ec.message());
                Abort();
                co_return;
            }
            outbox.pop_front();
        }
        // Nothing suspends between the loop's last check and this line, so no Send can slip in and
        // be left unwritten.
        writing = false;
        // Picks up a Close that arrived during the writes. After Abort `open` is false, and there
        // is nobody left to shake hands with.
        if (closing && open) co_await CloseHandshake();
    }

    asio::awaitable<void> CloseHandshake() {
        error_code ec;
        co_await ws.async_close(websocket::close_code::normal, asio::redirect_error(asio::use_awaitable, ec));
        // The read loop ends with the peer's answer; without one the socket just goes.
        if (ec) Abort();
    }

    // Declared first because `where` is built from it.
    WsSessionSetup setup;
    asio::ip::tcp::resolver resolver;
    asio::steady_timer resolveTimer;
    websocket::stream<Next> ws;
    std::string where;
    beast::flat_buffer incoming;
    std::deque<std::string> outbox;
    bool resolveTimedOut = false;
    bool open = false;
    bool writing = false;
    // Never cleared, so a session serves one connection and reconnecting takes a new one.
    bool closing = false;
};

}  // namespace net::detail
