#pragma once
// One game connection after a verified upgrade: pushes the balance when it opens, then
// answers each frame in order. Writes go through one queue because a WebSocket stream takes
// one write at a time; pushes from other threads are posted onto the session's strand.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>
#include <string>

#include "services/common/ServiceLog.h"
#include "services/game/GameHub.h"
#include "services/game/GameLink.h"
#include "services/game/SpinMessages.h"

namespace services {

template <class Stream>
class GameWsSession : public GameLink, public std::enable_shared_from_this<GameWsSession<Stream>> {
public:
    GameWsSession(Stream&& stream, std::string userId, GameHub& hub)
        : ws(std::move(stream)), userId(std::move(userId)), hub(hub) {}
    ~GameWsSession() override { hub.Leave(this); }

    void Accept(boost::beast::http::request<boost::beast::http::string_body> request) {
        namespace websocket = boost::beast::websocket;
        ws.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::server));
        ws.read_message_max(kMaxFrameBytes);
        ws.async_accept(request, boost::beast::bind_front_handler(&GameWsSession::OnAccept, this->shared_from_this()));
    }

    const std::string& UserId() const override { return userId; }

    void Send(std::string text) override {
        boost::asio::post(ws.get_executor(), [self = this->shared_from_this(), text = std::move(text)]() mutable {
            self->Queue(std::move(text));
        });
    }

    void Close() override {
        boost::asio::post(ws.get_executor(), [self = this->shared_from_this()] {
            self->closePending = true;
            if (self->queue.empty()) self->DoClose();
        });
    }

private:
    static constexpr std::size_t kMaxFrameBytes = 64 * 1024;

    void OnAccept(boost::beast::error_code ec) {
        if (ec) {
            SLog::Warn("game: upgrade of " + userId + " failed: " + ec.message());
            return;
        }
        hub.Join(this->shared_from_this());
        SLog::Info("game: connection of " + userId + " opened");
        if (std::optional<std::string> update = hub.BalanceUpdate(userId)) {
            Queue(std::move(*update));
        }
        DoRead();
    }

    void DoRead() {
        ws.async_read(buffer, boost::beast::bind_front_handler(&GameWsSession::OnRead, this->shared_from_this()));
    }

    void OnRead(boost::beast::error_code ec, std::size_t) {
        if (ec) {
            SLog::Info("game: connection of " + userId + " closed");
            hub.Leave(this);
            return;
        }
        std::string text = boost::beast::buffers_to_string(buffer.data());
        buffer.consume(buffer.size());
        if (std::optional<std::string> reply = hub.HandleFrame(userId, text)) {
            const bool refused = SpinMessages::IsError(*reply);
            Queue(std::move(*reply));
            // After a refusal the client shows the booked balance, not its own guess.
            if (refused) {
                if (std::optional<std::string> update = hub.BalanceUpdate(userId)) Queue(std::move(*update));
            }
        }
        DoRead();
    }

    void Queue(std::string text) {
        if (closing) return;
        queue.push_back(std::move(text));
        if (queue.size() == 1) DoWrite();
    }

    void DoWrite() {
        ws.text(true);
        ws.async_write(boost::asio::buffer(queue.front()),
                       boost::beast::bind_front_handler(&GameWsSession::OnWrite, this->shared_from_this()));
    }

    void OnWrite(boost::beast::error_code ec, std::size_t) {
        if (ec) {
            queue.clear();
            return;
        }
        queue.pop_front();
        if (!queue.empty()) {
            DoWrite();
        } else if (closePending) {
            DoClose();
        }
    }

    void DoClose() {
        if (closing) return;
        closing = true;
        ws.async_close(boost::beast::websocket::close_code::normal,
                       [self = this->shared_from_this()](boost::beast::error_code) {});
    }

    boost::beast::websocket::stream<Stream> ws;
    boost::beast::flat_buffer buffer;
    std::deque<std::string> queue;
    std::string userId;
    GameHub& hub;
    bool closePending = false;
    bool closing = false;
};

}  // namespace services
