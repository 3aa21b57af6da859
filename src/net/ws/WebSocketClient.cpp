/*
 * Runs one connection at a time by handing work to an IO thread and sharing an event queue with
 * it. Connect gives each session a new id, and the queue accepts connection events only for the id
 * it holds as live, so a replaced session cannot disturb its successor. Send and Close post tasks
 * to the session and do not touch it directly.
 */
#include "net/ws/WebSocketClient.h"

#include <chrono>
#include <optional>
#include <utility>

#include "net/ws/WsEventQueue.h"
#include "net/ws/WsIoThread.h"
#include "net/ws/WsSession.h"
#include "net/ws/WsTls.h"
#include "net/ws/WsUrl.h"

namespace net {
namespace {

// How long shutting down lets a close handshake run before dropping the connection.
constexpr std::chrono::milliseconds kShutdownGrace(1000);
// The WebSocket protocol's status code for a normal closure.
constexpr int kNormalClosure = 1000;

WsEvent Error(std::string text) {
    return {WsEvent::Kind::Error, std::move(text)};
}

}  // namespace

WebSocketClient::WebSocketClient(WsOptions options)
    : options(std::move(options)),
      queue(std::make_shared<detail::WsEventQueue>()),
      io(std::make_unique<detail::WsIoThread>()) {
    // Uses the member, since the parameter has been moved from.
    queue->SetWakeUp(this->options.wakeUp);
}

WebSocketClient::~WebSocketClient() {
    // Close comes first so that its handshake is already posted when Stop starts the grace period.
    Close();
    io->Stop(kShutdownGrace);
}

void WebSocketClient::Connect(const std::string& url) {
    // Done before parsing, so even an unusable address ends the current connection.
    Close();
    std::optional<WsUrl> parsed = WsUrl::Parse(url);
    // The address is not repeated: its query carries the signature.
    if (!parsed) return queue->Notice(Error("Not a usable ws:// or wss:// address"));
    std::shared_ptr<boost::asio::ssl::context> context;
    if (parsed->secure) {
        std::string error;
        context = TlsContext(error);
        if (!context) return queue->Notice(Error(std::move(error)));
    }
    std::lock_guard lock(sessionMutex);
    // Ids start at 1, leaving 0 to mean no session.
    sessionId = ++lastSessionId;
    // Must precede Start, because the queue accepts Opened only for the live id while connecting.
    queue->Begin(sessionId);
    session = detail::WsSession::Make(io->Context(), {std::move(*parsed), options, sessionId, queue, std::move(context)});
    io->Post([s = session] { s->Start(); });
}

bool WebSocketClient::IsConnecting() const {
    return queue->IsConnecting();
}

bool WebSocketClient::IsOpen() const {
    return queue->IsOpen();
}

void WebSocketClient::Send(std::string text) {
    // Held through the Post, so a concurrent Close can post its task only after this message.
    std::lock_guard lock(sessionMutex);
    if (!session || !queue->IsOpen()) return queue->Notice(Error("Not connected: the message was not sent"));
    io->Post([s = session, t = std::move(text)]() mutable { s->Send(std::move(t)); });
}

void WebSocketClient::Close() {
    std::shared_ptr<detail::WsSession> old;
    std::uint64_t oldId = 0;
    {
        std::lock_guard lock(sessionMutex);
        // The move leaves `session` null, so a repeated Close returns early.
        old = std::move(session);
        oldId = std::exchange(sessionId, 0);
    }
    if (!old) return;
    // If the connection has already ended by itself, the queue refuses this and no second closing
    // event appears.
    queue->End(oldId, {WsEvent::Kind::Closed, "Closed by client", kNormalClosure});
    // The last reference goes with the task, so the session ends on its own thread.
    io->Post([s = std::move(old)] { s->Close(); });
}

void WebSocketClient::TakeEvents(std::vector<WsEvent>& out) {
    queue->Take(out);
}

std::shared_ptr<boost::asio::ssl::context> WebSocketClient::TlsContext(std::string& error) {
    // Made at the first wss address and reused; after a failure the next call tries again.
    if (!tls) tls = detail::WsTls::MakeContext(options.caFile, error);
    return tls;
}

}  // namespace net
