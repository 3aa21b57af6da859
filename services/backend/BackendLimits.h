#pragma once
// How much the backend gives one caller: request sizes and deadlines, keep-alive, the
// registration rate, and the upkeep of the database's write-ahead log.
#include <cstddef>

namespace services {

struct BackendLimits {
    // A declared body above this is refused with 413 before any of it is read.
    std::size_t maxBodyBytes = 64 * 1024;
    std::size_t maxHeaderBytes = 16 * 1024;
    // From the first byte of a request to its last, head and body together.
    double requestSeconds = 10.0;
    // How long a kept-alive connection may wait for its next request.
    double idleSeconds = 30.0;
    // New accounts per client address per minute; 0 = no limit.
    int registrationsPerMinute = 5;
    // The write-ahead log is checkpointed and truncated this often; 0 = never.
    double walCheckpointSeconds = 60.0;
    // Threads serving requests; 0 = one per processor.
    int threads = 0;
};

}  // namespace services
