#pragma once
// A closed-loop load: a number of clients, each on its own thread and connection, send the
// same request back to back for a bounded time and count.
#include <chrono>
#include <string>

#include "LatencyStats.h"

namespace loadgen {

struct LoadPlan {
    int port = 0;
    std::string request;  // the whole HTTP/1.1 request, kept alive
    int clients = 32;
    std::chrono::milliseconds duration{5000};
    std::chrono::milliseconds warmUp{500};  // not counted
    long long maxRequests = 5000000;        // per client, a bound besides the time
    int expectStatus = 200;
};

LatencyStats RunLoad(const LoadPlan& plan);

}  // namespace loadgen
