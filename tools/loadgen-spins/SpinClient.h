#pragma once
// One load client: a player's game connection that spins as fast as the server answers, one
// spin at a time, or (non-reading) sends frames and never reads. Loopback only.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace loadgen {

struct Ack {
    std::string userId;
    long long spinId = 0;
    long long balanceCents = 0;
};

class SpinClient {
public:
    // nonce: a launch nonce issued for the user (see IssueNonces).
    SpinClient(int port, std::string userId, std::string secret, std::string nonce);

    // Opens the connection (offering permessage-deflate when `deflate`, as the client does)
    // and takes the balance update it starts with.
    bool Open(bool deflate = false);
    // Bytes the socket has received so far, headers and all (TCP_INFO).
    long long BytesReceived();
    // One spin: false when the connection failed or the answer was not a spin result.
    bool Spin(int bet, Ack& ack);
    // Sends a frame without reading anything; false once it does not go out in `wait`.
    bool SendOnly(const std::string& text, std::chrono::milliseconds wait);
    const std::string& LastError() const { return lastError; }

private:
    std::optional<std::string> Read(std::chrono::milliseconds wait);
    bool Write(const std::string& text, std::chrono::milliseconds wait);

    boost::asio::io_context io;
    std::string nonce;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
    int port;
    std::string userId, secret, lastError;
};

}  // namespace loadgen
