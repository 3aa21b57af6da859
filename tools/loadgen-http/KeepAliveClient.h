#pragma once
// One blocking keep-alive HTTP/1.1 connection to a loopback server: sends a fixed request
// again and again and reads each answer by its Content-Length. Reconnects after a close.
#include <chrono>
#include <string>

namespace loadgen {

class KeepAliveClient {
public:
    KeepAliveClient(int port, std::string request) : port(port), request(std::move(request)) {}
    ~KeepAliveClient();
    KeepAliveClient(const KeepAliveClient&) = delete;
    KeepAliveClient& operator=(const KeepAliveClient&) = delete;

    // One exchange; the answer's status, or 0 when none came within the timeout.
    int Exchange(std::chrono::milliseconds timeout);

private:
    bool Connect();
    bool SendAll();
    int ReadAnswer(std::chrono::steady_clock::time_point deadline);
    bool Fill(std::chrono::steady_clock::time_point deadline);
    void Close();

    int port;
    std::string request;
    int fd = -1;
    std::string buffer;
};

}  // namespace loadgen
