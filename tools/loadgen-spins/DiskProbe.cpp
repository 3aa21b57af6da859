// disk: how long this file system takes to make a small write durable, the floor under every
// commit's latency, measured in the same run as the load figures it explains.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "LoadCommands.h"

namespace loadgen {

int Disk(const Args& args) {
    using Clock = std::chrono::steady_clock;
    constexpr std::size_t kBlock = 16 * 1024;
    constexpr std::size_t kFile = 8 * 1024 * 1024;
    constexpr int kMaxSyncs = 20000;
    std::string path = Get(args, "dir", "/tmp") + "/disk-probe";
    auto end = Clock::now() + std::chrono::milliseconds(Number(args, "millis", 2000));
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    std::vector<char> block(kBlock, 'x');
    // Written once in full, so the timed writes overwrite in place, as a reused log does.
    for (std::size_t at = 0; at < kFile; at += kBlock) {
        if (::pwrite(fd, block.data(), kBlock, static_cast<off_t>(at)) < 0) break;
    }
    ::fsync(fd);
    std::vector<double> millis;
    for (std::size_t at = 0; static_cast<int>(millis.size()) < kMaxSyncs && Clock::now() < end; at = (at + kBlock) % kFile) {
        if (::pwrite(fd, block.data(), kBlock, static_cast<off_t>(at)) < 0) break;
        auto start = Clock::now();
        ::fdatasync(fd);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    ::close(fd);
    ::unlink(path.c_str());
    if (millis.empty()) return 1;
    std::sort(millis.begin(), millis.end());
    auto at = [&](double q) { return millis[static_cast<std::size_t>(q * static_cast<double>(millis.size() - 1))]; };
    std::printf("fdatasync of 16 KiB: %zu syncs p50 %.2f ms p99 %.2f ms max %.2f ms\n", millis.size(), at(0.5), at(0.99),
                millis.back());
    return 0;
}

}  // namespace loadgen
