#pragma once
// One request in flight or finished: the easy handle, what it sends and what came back.
// Shared by the client (while active) and the request handle.
#include <curl/curl.h>

#include <cstddef>
#include <string>

namespace net::detail {

struct HttpTransfer {
    HttpTransfer() = default;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer() { Release(); }

    // Frees the easy handle; the caller has taken it out of the multi handle first.
    void Release();
    void Fail(std::string reason);

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string requestBody;  // curl reads it in place, so it lives as long as the transfer
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool oversized = false;
    bool done = false;
    bool succeeded = false;
    long status = 0;
    std::string error;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace net::detail
