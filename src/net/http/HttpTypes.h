#pragma once
// Plain settings and request descriptions of the HTTP client.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace net {

struct HttpOptions {
    // Extra trusted CA bundle (PEM), a setting; added to the system's trust, never replacing it.
    std::string caFile;
    long connectTimeoutMs = 10000;
    long transferTimeoutMs = 30000;
    // A transfer slower than this many bytes per second for this long is a failure.
    long lowSpeedBytesPerSec = 1;
    long lowSpeedSeconds = 15;
    // A longer answer body is a failure rather than unbounded memory.
    std::size_t maxBodyBytes = 8 << 20;
};

struct HttpRequestSpec {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Distinguishes a POST with an explicitly zero-length body (Content-Length: 0) from one with none.
    bool hasBody = false;
};

}  // namespace net
