#pragma once
// WebSocket client for ws:// and wss:// addresses. Receiving runs on the client's own IO
// thread, which only queues events; the main thread takes them, in order, with TakeEvents
// (once per frame). A connection's events read Opened, Message*, then one Error or Closed.
//
//   client.Connect("wss://host/ws?userId=...");
//   co_await engine::WaitUntil([&] { return !client.IsConnecting(); });
//   ... each frame: client.TakeEvents(events); for (auto& e : events) Handle(e);
//
// Texts of events name the address without its query, which carries the signature.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/ws/WsEvent.h"
#include "net/ws/WsOptions.h"

namespace boost::asio::ssl {
class context;
}

namespace net {
namespace detail {
class WsEventQueue;
class WsIoThread;
class WsSession;
}  // namespace detail

class WebSocketClient {
public:
    explicit WebSocketClient(WsOptions options = {});
    ~WebSocketClient();  // closes the connection and joins the thread; never blocks long
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Non-blocking; a second Connect first closes the connection it replaces (which then
    // queues its Closed).
    void Connect(const std::string& url);
    // True from Connect until Opened or Error was queued.
    bool IsConnecting() const;
    bool IsOpen() const;
    // Thread-safe; written in order by the IO thread; ignored, with an Error event, when not open.
    void Send(std::string text);
    // Graceful close: Closed is queued at once, the close handshake finishes in the background.
    void Close();
    // Main thread: swaps the whole queue out under the lock; reuse `out` to avoid allocating.
    void TakeEvents(std::vector<WsEvent>& out);

private:
    std::shared_ptr<boost::asio::ssl::context> TlsContext(std::string& error);

    WsOptions options;
    std::shared_ptr<detail::WsEventQueue> queue;
    std::shared_ptr<boost::asio::ssl::context> tls;
    std::mutex sessionMutex;  // guards session and sessionId against Send from other threads
    std::shared_ptr<detail::WsSession> session;
    std::uint64_t sessionId = 0;
    std::uint64_t lastSessionId = 0;
    std::unique_ptr<detail::WsIoThread> io;
};

}  // namespace net
