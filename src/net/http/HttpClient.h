#pragma once
// HTTP(S) requests that progress inside the frame: Start() returns at once, Poll() (once per
// frame, never blocking) moves every transfer on, and the handle tells when one is done.
// Main thread only.
#include <cstddef>
#include <memory>

#include "net/http/HttpRequestHandle.h"
#include "net/http/HttpTypes.h"

namespace net {
namespace detail {
class HttpMulti;
}

class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();
    HttpClient(HttpClient&&) noexcept;
    HttpClient& operator=(HttpClient&&) noexcept;

    HttpRequestHandle Start(HttpRequestSpec requestSpec);
    void Poll();
    std::size_t Active() const;

private:
    std::shared_ptr<detail::HttpMulti> multi;
};

}  // namespace net
