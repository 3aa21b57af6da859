#pragma once
// One game connection after a verified upgrade: pushes the balance when it opens, then plays
// one spin at a time. The next frame is read only once the answer to the previous one (and
// anything queued with it) is written out, so a peer that does not read has at most one spin
// booked; a frame the peer had sent before it could have seen the previous answer (its bytes
// already waiting when that answer went out) is refused unplayed, as the real client never
// sends one. Writes go through one queue because a WebSocket stream takes one write at a
// time; each connection lives on one network thread, and pushes from other threads are
// posted to it. A peer that takes nothing for the stall limit is closed with 1008.
#include <boost/asio/dispatch.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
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
        // Offered to every client; used when the client asks for it (players pay for data).
        websocket::permessage_deflate deflate;
        deflate.server_enable = true;
        deflate.server_max_window_bits = kDeflateWindowBits;
        deflate.client_max_window_bits = kDeflateWindowBits;
        deflate.memLevel = kDeflateMemLevel;
        ws.set_option(deflate);
        ws.async_accept(request, boost::beast::bind_front_handler(&GameWsSession::OnAccept, this->shared_from_this()));
    }

    const std::string& UserId() const override { return userId; }

    // On this connection's own thread these run at once: a post from it would wait in that
    // thread's private queue until its current handler ends, and a push another thread makes
    // just after could overtake it.
    void Send(std::string text) override {
        boost::asio::dispatch(ws.get_executor(), [self = this->shared_from_this(), text = std::move(text)]() mutable {
            self->Queue(std::move(text));
        });
    }

    void Close() override {
        boost::asio::dispatch(ws.get_executor(), [self = this->shared_from_this()] {
            self->closePending = true;
            if (self->queue.empty()) self->DoClose(boost::beast::websocket::close_code::normal);
        });
    }

private:
    static constexpr std::size_t kMaxFrameBytes = 64 * 1024;
    // Answers are a few hundred bytes and alike: a 1 KiB window catches their repeats, and
    // keeps each connection's compressor state small.
    static constexpr int kDeflateWindowBits = 10;
    static constexpr int kDeflateMemLevel = 4;
    // A peer that sent ahead is believed again once a spin follows an answer after this long
    // (the real client shows the reels in between; a burst has no such gap).
    static constexpr std::chrono::milliseconds kPipelineQuiet{100};

    void OnAccept(boost::beast::error_code ec) {
        if (ec) {
            SLog::Warn("game: upgrade of " + userId + " failed: " + ec.message());
            return;
        }
        spin.lane = LedgerWriter::CallerLane();
        spin.booked = [this](LedgerSpin&) { OnBooked(); };
        hub.Join(this->shared_from_this());
        if (!SLog::Quiet()) SLog::Info("game: connection of " + userId + " opened");
        // The first message is the balance; frames are read only once it is written.
        if (std::optional<std::string> update = hub.BalanceUpdateNow(userId)) Queue(std::move(*update));
        ReadIfIdle();
    }

    void ReadIfIdle() {
        if (reading || readEnded || closing || inPlay || !queue.empty()) return;
        reading = true;
        ws.async_read(buffer, boost::beast::bind_front_handler(&GameWsSession::OnRead, this->shared_from_this()));
    }

    void OnRead(boost::beast::error_code ec, std::size_t) {
        reading = false;
        if (ec) {
            readEnded = true;
            if (!SLog::Quiet()) SLog::Info("game: connection of " + userId + " closed");
            hub.Leave(this);
            return;
        }
        auto data = buffer.data();
        std::string_view text(static_cast<const char*>(data.data()), data.size());
        FrameVerdict verdict = hub.ReadFrame(userId, text);
        buffer.consume(buffer.size());
        switch (verdict.kind) {
        case FrameVerdict::Kind::Ignored:
            ReadIfIdle();
            return;
        case FrameVerdict::Kind::Refused:
            Refuse(std::move(verdict.reply));
            return;
        case FrameVerdict::Kind::Spin:
            if (SentAhead()) {
                Refuse(SpinMessages::Error("One spin at a time: the previous answer was not read"));
                return;
            }
            inPlay = true;
            AcknowledgeNow();
            spin.keep = this->shared_from_this();
            hub.PlaySpin(spin, userId, verdict.bet);
            return;
        }
    }

    // On this connection's thread, once the spin is durable (or failed).
    void OnBooked() {
        inPlay = false;
        std::string answer = hub.Answer(spin);
        if (SpinMessages::IsError(answer)) {
            Refuse(std::move(answer));
        } else {
            Answer(std::move(answer));
        }
    }

    // After a refusal the client shows the booked balance, not its own guess.
    void Refuse(std::string report) {
        Answer(std::move(report));
        if (std::optional<std::string> update = hub.BalanceUpdateNow(userId)) Queue(std::move(*update));
    }

    void Answer(std::string text) {
        // Bytes that wait before the answer is even sent were not sent in reply to it.
        boost::beast::error_code ignored;
        sentAhead = boost::beast::get_lowest_layer(ws).socket().available(ignored) > 0;
        answeredAt = std::chrono::steady_clock::now();
        Queue(std::move(text));
        ReadIfIdle();
    }

    // The spin's TCP acknowledgement goes out now rather than with the answer: a peer whose
    // Nagle holds its next frames until then shows them as what they are, sent ahead.
    void AcknowledgeNow() {
        int on = 1;
        ::setsockopt(boost::beast::get_lowest_layer(ws).socket().native_handle(), IPPROTO_TCP, TCP_QUICKACK, &on,
                     sizeof on);
    }

    // Whether this spin frame was sent without waiting for the answer before it. Once a peer
    // has done so, what Beast already buffered of its burst counts as sent ahead too, until a
    // frame comes after a pause that no burst has.
    bool SentAhead() {
        if (sentAhead) {
            pipelined = true;
        } else if (pipelined && std::chrono::steady_clock::now() - answeredAt >= kPipelineQuiet) {
            pipelined = false;
        }
        return pipelined;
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
        writing = true;
        stallDeadline = std::chrono::steady_clock::now() + context.stallLimit;
        WatchStall();
        ws.async_write(boost::asio::buffer(queue.front()),
                       boost::beast::bind_front_handler(&GameWsSession::OnWrite, this->shared_from_this()));
    }

    void OnWrite(boost::beast::error_code ec, std::size_t) {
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
        ReadIfIdle();
    }

    // One timer per connection, left running across writes: when it fires it looks at the
    // write in progress, if any, and waits again for that write's own deadline. Arming and
    // cancelling a timer for every answer cost a system call and a cancelled wait per spin.
    // It holds the session only weakly: a connection that ends is not kept for the timer.
    void WatchStall() {
        if (stallWatched) return;
        stallWatched = true;
        stallTimer.expires_at(stallDeadline);
        stallTimer.async_wait([weak = this->weak_from_this()](boost::beast::error_code ec) {
            if (auto self = weak.lock()) self->OnStallTimer(ec);
        });
    }

    void OnStallTimer(boost::beast::error_code ec) {
        stallWatched = false;
        if (ec || !writing) return;
        if (std::chrono::steady_clock::now() < stallDeadline) {
            WatchStall();
            return;
        }
        OnStalled();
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
        stallDeadline = std::chrono::steady_clock::now() + context.stallGrace;
        WatchStall();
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
    LedgerSpin spin;  // reused for each spin; with the writer while inPlay
    bool inPlay = false;
    bool sentAhead = false;  // the peer's next bytes waited before the last answer went out
    bool pipelined = false;  // spins are refused: the peer sends ahead of its answers
    std::chrono::steady_clock::time_point answeredAt;
    std::chrono::steady_clock::time_point stallDeadline;  // of the write in progress
    bool stallWatched = false;  // the stall timer is waiting
    bool reading = false;
    bool readEnded = false;
    bool writing = false;
    bool stalled = false;
    bool closePending = false;
    bool closing = false;
};

}  // namespace services
