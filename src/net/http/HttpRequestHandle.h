#pragma once
// The caller's side of one request: read its result once Done(), or drop it. Destroying an
// unfinished handle cancels the transfer, so a stopped routine never sees its answer.
#include <memory>
#include <string>

namespace net {
namespace detail {
struct HttpTransfer;
class HttpMulti;
}  // namespace detail

class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    HttpRequestHandle(std::shared_ptr<detail::HttpTransfer> transfer, std::weak_ptr<detail::HttpMulti> owner);
    HttpRequestHandle(HttpRequestHandle&& other) noexcept = default;
    HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept;
    HttpRequestHandle(const HttpRequestHandle&) = delete;
    HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;
    ~HttpRequestHandle();

    bool Valid() const { return static_cast<bool>(transfer); }
    bool Done() const;
    // Completed with a working connection and an HTTP status below 400.
    bool Succeeded() const;
    // 0 when no answer arrived.
    long Status() const;
    // The answer body as received, also for an HTTP error status.
    const std::string& Body() const;
    // Empty on success; curl's reason, or "HTTP 404" and the like.
    const std::string& Error() const;
    // Ends an unfinished transfer as a failure ("Cancelled"); nothing more arrives for it.
    void Cancel();

    // For waits that must outlive a move of the handle.
    std::shared_ptr<const detail::HttpTransfer> Transfer() const { return transfer; }

private:
    std::shared_ptr<detail::HttpTransfer> transfer;
    std::weak_ptr<detail::HttpMulti> owner;
};

}  // namespace net
