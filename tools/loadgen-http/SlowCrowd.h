#pragma once
// Connections that send a request head one line at a time, a line every few seconds, and
// never finish it: the slow clients a server must survive without giving each a thread.
#include <atomic>
#include <thread>
#include <vector>

namespace loadgen {

class SlowCrowd {
public:
    SlowCrowd(int port, int count, double lineSeconds);
    ~SlowCrowd();
    SlowCrowd(const SlowCrowd&) = delete;
    SlowCrowd& operator=(const SlowCrowd&) = delete;

    int Open() const { return static_cast<int>(sockets.size()); }
    // How many the server has closed so far (its deadline at work).
    int ClosedByServer() const { return closed.load(); }

private:
    void Drip();

    std::vector<int> sockets;
    double lineSeconds;
    std::atomic<bool> stopping{false};
    std::atomic<int> closed{0};
    std::thread dripper;
};

}  // namespace loadgen
