#pragma once
// One connection attempt and, once open, the connection itself. Lives on the IO thread:
// every member function is called there (the client posts them), and the session reports
// only through the event queue.
#include <cstdint>
#include <memory>
#include <string>

#include "net/ws/WsEventQueue.h"
#include "net/ws/WsOptions.h"
#include "net/ws/WsUrl.h"

namespace boost::asio {
class io_context;
namespace ssl {
class context;
}
}  // namespace boost::asio

namespace net::detail {

struct WsSessionSetup {
    WsUrl url;
    WsOptions options;
    std::uint64_t id = 0;
    std::shared_ptr<WsEventQueue> queue;
    std::shared_ptr<boost::asio::ssl::context> tls;  // set for wss
};

class WsSession {
public:
    virtual ~WsSession() = default;
    virtual void Start() = 0;
    // Written in the order given; dropped once the connection is closing or gone.
    virtual void Send(std::string text) = 0;
    // Open: the queued writes go out, then the close handshake. Still connecting: abandoned.
    virtual void Close() = 0;

    static std::shared_ptr<WsSession> Make(boost::asio::io_context& io, WsSessionSetup setup);
};

// One stream kind per file: each instantiates the Beast session once (the heaviest code to compile).
std::shared_ptr<WsSession> MakePlainWsSession(boost::asio::io_context& io, WsSessionSetup setup);
std::shared_ptr<WsSession> MakeTlsWsSession(boost::asio::io_context& io, WsSessionSetup setup);

}  // namespace net::detail
