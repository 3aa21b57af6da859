/*
 * Ends a transfer's use of curl and records failures; Release clears its pointers so that repeated
 * calls do nothing, and frees the headers after the easy handle that uses them.
 */
#include "net/http/HttpTransfer.h"

#include <utility>

namespace net::detail {

void HttpTransfer::Release() {
    if (easy) curl_easy_cleanup(easy);
    easy = nullptr;
    if (headerList) curl_slist_free_all(headerList);
    headerList = nullptr;
}

void HttpTransfer::Fail(std::string reason) {
    done = true;
    succeeded = false;
    error = std::move(reason);
}

}  // namespace net::detail
