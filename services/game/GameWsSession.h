#pragma once
// One game connection after a verified upgrade: pushes the balance when it opens, then
// answers each frame in order. Writes go through one queue because a WebSocket stream takes
// one write at a time; pushes and answers from other threads are posted onto the session's
// strand. A peer that does not read costs bounded memory: while its queue and the spins it
// has in play are above a small bound the connection is not read further, and a peer that
// takes nothing for the stall limit is closed with 1008.
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>
#include <string>

#include "services/common/ServiceLog.h"
#include "services/game/GameHub.h"
#include "services/game/GameLink.h"
#include "services/game/GameServerContext.h"
#include "services/game/SpinMessages.h"

namespace services {

template <class Stream>
class GameWsSession : public GameLink, public std::enable_shared_from_this<GameWsSession<Stream>> {
public:
    GameWsSession(Stream&& stream, std::string userId, std::string launchNonce, GameServerContext& context)
        : ws(std::move(stream)), stallTimer(ws.get_executor()), userId(std::move(userId)),
          launchNonce(std::move(launchNonce)), context(context), hub(context.hub) {}
    ~GameWsSession() override {
        hub.OutgoingBytes() -= queuedBytes;
        hub.Leave(this);
        hub.ReleaseLaunch(launchNonce);
    }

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
            if (self->queue.empty()) self->DoClose(boost::beast::websocket::close_code::normal);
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
        // The first message is the balance; frames are read only once it is on its way.
        ++inPlay;
        hub.BalanceUpdate(userId, [self = this->shared_from_this()](std::optional<std::string> update) {
            boost::asio::post(self->ws.get_executor(), [self, update = std::move(update)]() mutable {
                if (update) self->Queue(std::move(*update));
                self->Answered();
            });
        });
    }

    void DoRead() {
        reading = true;
        ws.async_read(buffer, boost::beast::bind_front_handler(&GameWsSession::OnRead, this->shared_from_this()));
    }

    void ReadIfRoom() {
        if (!reading && !readEnded && !closing && queue.size() + inPlay < context.backlogLimit) DoRead();
    }

    void OnRead(boost::beast::error_code ec, std::size_t) {
        reading = false;
        if (ec) {
            readEnded = true;
            SLog::Info("game: connection of " + userId + " closed");
            hub.Leave(this);
            return;
        }
        std::string text = boost::beast::buffers_to_string(buffer.data());
        buffer.consume(buffer.size());
        ++inPlay;
        auto self = this->shared_from_this();
        bool answers = hub.HandleFrame(userId, text, [self](std::string reply) {
            boost::asio::post(self->ws.get_executor(), [self, reply = std::move(reply)]() mutable {
                const bool refused = SpinMessages::IsError(reply);
                self->Queue(std::move(reply));
                // After a refusal the client shows the booked balance, not its own guess.
                if (refused) self->FollowWithBalance();
                self->Answered();
            });
        });
        if (!answers) --inPlay;
        ReadIfRoom();
    }

    void FollowWithBalance() {
        ++inPlay;
        hub.BalanceUpdate(userId, [self = this->shared_from_this()](std::optional<std::string> update) {
            boost::asio::post(self->ws.get_executor(), [self, update = std::move(update)]() mutable {
                if (update) self->Queue(std::move(*update));
                self->Answered();
            });
        });
    }

    void Answered() {
        --inPlay;
        ReadIfRoom();
    }

    void Queue(std::string text) {
        if (closing) return;
        queuedBytes += static_cast<long long>(text.size());
        hub.OutgoingBytes() += static_cast<long long>(text.size());
        queue.push_back(std::move(text));
        if (queue.size() == 1) DoWrite();
    }

    void DoWrite() {
        ws.text(true);
        ArmStallTimer();
        ws.async_write(boost::asio::buffer(queue.front()),
                       boost::beast::bind_front_handler(&GameWsSession::OnWrite, this->shared_from_this()));
    }

    void OnWrite(boost::beast::error_code ec, std::size_t) {
        stallTimer.cancel();
        writing = false;
        if (ec) {
            DropQueue();
            return;
        }
        Unqueue();
        if (stalled) {
            // The peer took the stuck message at last: now the close can reach it.
            DropQueue();
            SendClose(boost::beast::websocket::close_code::policy_error);
            return;
        }
        if (!queue.empty()) {
            DoWrite();
        } else if (closePending) {
            DoClose(boost::beast::websocket::close_code::normal);
        }
        ReadIfRoom();
    }

    void ArmStallTimer() {
        writing = true;
        ++writeSerial;
        WaitStall(context.stallLimit);
    }

    void WaitStall(std::chrono::milliseconds limit) {
        stallTimer.expires_after(limit);
        stallTimer.async_wait([self = this->shared_from_this(), serial = writeSerial](boost::beast::error_code ec) {
            // A later write has its own deadline; this one's may have fired just before it ended.
            if (!ec && self->writing && serial == self->writeSerial) self->OnStalled();
        });
    }

    // The peer has taken nothing for the stall limit. A close frame cannot pass the unread
    // bytes ahead of it, so it waits for the stuck message a little longer; a peer that
    // still reads nothing is cut off.
    void OnStalled() {
        if (stalled) {
            SLog::Warn("game: connection of " + userId + " dropped: the peer does not read");
            boost::beast::error_code ignored;
            boost::beast::get_lowest_layer(ws).socket().close(ignored);
            return;
        }
        SLog::Warn("game: connection of " + userId + " closing (1008): nothing read for " +
                   std::to_string(context.stallLimit.count()) + " ms");
        stalled = true;
        closing = true;
        while (queue.size() > 1) {
            queuedBytes -= static_cast<long long>(queue.back().size());
            hub.OutgoingBytes() -= static_cast<long long>(queue.back().size());
            queue.pop_back();
        }
        WaitStall(context.stallGrace);
    }

    void Unqueue() {
        queuedBytes -= static_cast<long long>(queue.front().size());
        hub.OutgoingBytes() -= static_cast<long long>(queue.front().size());
        queue.pop_front();
    }

    void DropQueue() {
        while (!queue.empty()) Unqueue();
    }

    void DoClose(boost::beast::websocket::close_code code) {
        if (closing) return;
        closing = true;
        SendClose(code);
    }

    void SendClose(boost::beast::websocket::close_code code) {
        closing = true;
        ws.async_close(code, [self = this->shared_from_this()](boost::beast::error_code) {});
    }

    boost::beast::websocket::stream<Stream> ws;
    boost::asio::steady_timer stallTimer;
    boost::beast::flat_buffer buffer;
    std::deque<std::string> queue;
    long long queuedBytes = 0;
    std::string userId;
    std::string launchNonce;  // held while this connection lives
    GameServerContext& context;
    GameHub& hub;
    std::size_t inPlay = 0;  // frames read whose answer has not come back yet
    unsigned long long writeSerial = 0;
    bool reading = false;
    bool readEnded = false;
    bool writing = false;
    bool stalled = false;
    bool closePending = false;
    bool closing = false;
};

}  // namespace services
