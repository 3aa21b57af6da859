/*
 * Holds many loopback connections open with request heads that are never finished. The constructor
 * connects them and sends the first lines, then a thread adds a header line to each at every
 * interval. Connections whose send fails are closed and counted.
 */
#include "SlowCrowd.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace loadgen {

SlowCrowd::SlowCrowd(int port, int count, double lineSeconds) : lineSeconds(lineSeconds) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string first = "GET /api/v1/user/infos HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 0; i < count; ++i) {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) break;
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            send(fd, first.data(), first.size(), MSG_NOSIGNAL) <= 0) {
            ::close(fd);
            // Stops at the first failure, so the crowd may be smaller than `count`.
            break;
        }
        sockets.push_back(fd);
    }
    // Started last, because the thread walks the socket list that the loop above fills.
    dripper = std::thread([this] { Drip(); });
}

SlowCrowd::~SlowCrowd() {
    stopping = true;
    dripper.join();
    for (int fd : sockets) {
        if (fd >= 0) ::close(fd);
    }
}

void SlowCrowd::Drip() {
    const std::string line = "X-Slow: 1\r\n";
    auto next = std::chrono::steady_clock::now();
    while (!stopping) {
        // Counted from the previous due time, so the time spent sending does not stretch the
        // interval.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(lineSeconds));
        for (int& fd : sockets) {
            if (fd < 0) continue;
            if (send(fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
                ::close(fd);
                // Marks the slot as dead, so later rounds and the destructor skip it.
                fd = -1;
                ++closed;
            }
        }
        while (!stopping && std::chrono::steady_clock::now() < next) {
            // Short naps let the destructor's stop be noticed without waiting out a long interval.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

}  // namespace loadgen
