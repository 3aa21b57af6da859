#pragma once
// The baseline for the WebSocket benchmarks: raw synchronous Beast on the calling thread, no
// queue and no IO thread. Beast stays in RawWsClient.cpp.
#include <memory>
#include <string>

namespace wstest {

class RawWsClient {
public:
    // Opens ws://127.0.0.1:port/ws.
    explicit RawWsClient(unsigned short port);
    ~RawWsClient();  // closes with a normal close frame
    RawWsClient(const RawWsClient&) = delete;
    RawWsClient& operator=(const RawWsClient&) = delete;

    // Writes the text and reads one answer.
    void RoundTrip(const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace wstest
