/*
 * Sends the stored request over one socket and parses the answer out of a buffer that Fill tops up
 * from the network. Exchange drives it all: it connects if needed, sends, then reads until the
 * head and the announced body are complete. Close resets socket and buffer together, so bytes of
 * an old connection never mix with a new one.
 */
#include "KeepAliveClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <strings.h>

#include <cstring>

namespace loadgen {

KeepAliveClient::~KeepAliveClient() { Close(); }

int KeepAliveClient::Exchange(std::chrono::milliseconds timeout) {
    // Set before connecting, so time spent there is taken from the time left for reading.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    if (fd < 0 && !Connect()) return 0;
    if (!SendAll()) {
        // A kept-alive connection the server closed: once more on a fresh one.
        Close();
        if (!Connect() || !SendAll()) return 0;
    }
    int status = ReadAnswer(deadline);
    // After a failed read the answer might still arrive late and be taken for the next request's,
    // so the connection is dropped.
    if (status == 0) Close();
    return status;
}

bool KeepAliveClient::Connect() {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Close();
        return false;
    }
    buffer.clear();
    return true;
}

bool KeepAliveClient::SendAll() {
    std::size_t sent = 0;
    while (sent < request.size()) {
        // The flag turns a write to a closed peer into an error return instead of a SIGPIPE that
        // would end the process. A short write is continued from where it stopped.
        ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

int KeepAliveClient::ReadAnswer(std::chrono::steady_clock::time_point deadline) {
    std::size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (!Fill(deadline)) return 0;
    }
    if (buffer.compare(0, 9, "HTTP/1.1 ") != 0) return 0;
    int status = std::atoi(buffer.c_str() + 9);
    std::size_t length = 0;
    // Header names in any letter case.
    for (std::size_t at = buffer.find("\r\n"); at < headEnd; at = buffer.find("\r\n", at + 2)) {
        // `at` points to the line break before a header, so the name starts 2 further on and its
        // value 17 further on (2 + 15). Without this header the length stays 0.
        if (strncasecmp(buffer.c_str() + at + 2, "Content-Length:", 15) == 0) {
            length = std::strtoul(buffer.c_str() + at + 17, nullptr, 10);
        }
    }
    bool closing = buffer.substr(0, headEnd).find("Connection: close") != std::string::npos;
    // The 4 is the blank line's "\r\n\r\n": a head ending at 80 with a 20-byte body makes 104.
    std::size_t total = headEnd + 4 + length;
    while (buffer.size() < total) {
        if (!Fill(deadline)) return 0;
    }
    buffer.erase(0, total);
    if (closing) Close();
    return status;
}

bool KeepAliveClient::Fill(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The remaining time is worked out anew on each call, so many small chunks share one deadline.
    // A negative value must not reach poll, which would wait without limit.
    if (left.count() <= 0) return false;
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[16384];
    ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
}

void KeepAliveClient::Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    buffer.clear();
}

}  // namespace loadgen
