/*
 * Forwards to one shared HttpMulti, to which request handles hold only a weak reference, so
 * destroying the client ends its unfinished transfers. A moved-from client has none: Start then
 * returns an already failed handle and Poll does nothing.
 */
#include "net/http/HttpClient.h"

#include <utility>

#include "net/http/HttpMulti.h"

namespace net {

HttpClient::HttpClient(HttpOptions options) : multi(std::make_shared<detail::HttpMulti>(std::move(options))) {}

HttpClient::~HttpClient() = default;
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;

HttpRequestHandle HttpClient::Start(HttpRequestSpec requestSpec) {
    if (!multi) {
        auto failed = std::make_shared<detail::HttpTransfer>();
        failed->Fail("HTTP client closed");
        return HttpRequestHandle(std::move(failed), {});
    }
    return HttpRequestHandle(multi->Start(std::move(requestSpec)), multi);
}

void HttpClient::Poll() {
    if (multi) multi->Poll();
}

std::size_t HttpClient::Active() const { return multi ? multi->Active() : 0; }

}  // namespace net
