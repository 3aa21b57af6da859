#pragma once
// The client's engine room: one curl multi handle, so every request shares the connection
// and DNS caches, and the transfers currently in it.
#include <curl/curl.h>

#include <memory>
#include <unordered_map>

#include "net/http/HttpCaBundle.h"
#include "net/http/HttpTransfer.h"
#include "net/http/HttpTypes.h"

namespace net::detail {

class HttpMulti {
public:
    explicit HttpMulti(HttpOptions options);
    ~HttpMulti();
    HttpMulti(const HttpMulti&) = delete;
    HttpMulti& operator=(const HttpMulti&) = delete;

    std::shared_ptr<HttpTransfer> Start(HttpRequestSpec requestSpec);
    void Poll();
    // Takes an unfinished transfer out; it ends as a failure and nothing more arrives for it.
    void Cancel(HttpTransfer& transfer);
    std::size_t Active() const { return active.size(); }

private:
    bool Configure(HttpTransfer& transfer, const HttpRequestSpec& requestSpec);
    static bool IsSafeToRepeat(const std::string& method);
    static void SendOnlyOnce(CURL* easy);
    void SetMethodAndBody(HttpTransfer& transfer, const HttpRequestSpec& requestSpec);
    void SetHeaders(HttpTransfer& transfer, const HttpRequestSpec& requestSpec);
    void Finish(CURL* easy, CURLcode result);
    std::shared_ptr<HttpTransfer> Detach(HttpTransfer& transfer);

    HttpOptions options;
    HttpCaBundle caBundle;
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<HttpTransfer>> active;
};

}  // namespace net::detail
