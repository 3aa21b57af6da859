#pragma once
// A bare TCP connection to a loopback server for tests that must control every byte and its
// timing (slow, oversized or pipelined requests), with bounded waits throughout.
#include <poll.h>
#include <sys/socket.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <chrono>
#include <string>

namespace services::testing {

class RawHttpConnection {
public:
    explicit RawHttpConnection(int port) : socket(io) {
        boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"),
                                                static_cast<unsigned short>(port));
        socket.connect(endpoint);
    }

    // False once the server has closed its side.
    bool Send(const std::string& bytes) {
        boost::system::error_code ec;
        boost::asio::write(socket, boost::asio::buffer(bytes), ec);
        return !ec;
    }

    // Reads until `until` appears in what came, the peer closes, or the wait runs out.
    std::string ReadUntil(const std::string& until, std::chrono::milliseconds wait) {
        auto end = std::chrono::steady_clock::now() + wait;
        while (received.find(until) == std::string::npos && !closed) {
            if (!ReadSome(end)) break;
        }
        return received;
    }

    // True when the peer closed the connection within the wait (anything sent before is kept).
    bool ClosedWithin(std::chrono::milliseconds wait) {
        auto end = std::chrono::steady_clock::now() + wait;
        while (!closed) {
            if (!ReadSome(end)) break;
        }
        return closed;
    }

    const std::string& Received() const { return received; }

private:
    // One read of what is there; false when the wait ran out first.
    bool ReadSome(std::chrono::steady_clock::time_point end) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{socket.native_handle(), POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[4096];
        ssize_t got = recv(socket.native_handle(), chunk, sizeof chunk, 0);
        if (got <= 0) {
            closed = true;
            return true;
        }
        received.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket;
    std::string received;
    bool closed = false;
};

inline int PortOf(const std::string& url) {
    auto colon = url.rfind(':');
    return std::stoi(url.substr(colon + 1));
}

}  // namespace services::testing
