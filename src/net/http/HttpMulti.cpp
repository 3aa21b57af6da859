#include "net/http/HttpMulti.h"

#include <cctype>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "engine/AsciiText.h"
#include "engine/Log.h"

namespace net::detail {
namespace {

void GlobalInit() {
    static std::once_flag once;
    // curl's global setup must come before other curl use, and several clients may be created;
    // they share this one call.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<HttpTransfer*>(user);
    std::size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 10 and 8
    // bytes held, a chunk of 3 is refused whole. This also covers answers that announce no size.
    if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
        // Lets Finish name the size limit instead of reporting curl's general write error.
        transfer->oversized = true;
        return 0;  // makes curl end the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

bool HasHeader(const HttpRequestSpec& requestSpec, std::string_view name) {
    for (const auto& [key, value] : requestSpec.headers)
        if (engine::EqualsIgnoreCase(key, name)) return true;
    return false;
}

}  // namespace

HttpMulti::HttpMulti(HttpOptions opts) : options(std::move(opts)) {
    GlobalInit();
    multi = curl_multi_init();
    // An unreadable file only costs a warning: the bundle stays empty, Apply then does nothing,
    // and requests rely on the system's trust alone.
    if (!options.caFile.empty() && !caBundle.Load(options.caFile)) {
        engine::Log::Warn("No certificate could be read from the CA file " + options.caFile);
    }
}

// Request handles may outlive the client, so each remaining transfer is marked failed rather than
// left pending. The easy handles have to leave the multi handle before it is cleaned up.
HttpMulti::~HttpMulti() {
    for (auto& [easy, transfer] : active) {
        curl_multi_remove_handle(multi, easy);
        transfer->Release();
        transfer->Fail("HTTP client closed");
    }
    active.clear();
    curl_multi_cleanup(multi);
}

std::shared_ptr<HttpTransfer> HttpMulti::Start(HttpRequestSpec requestSpec) {
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->maxBodyBytes = options.maxBodyBytes;
    transfer->easy = curl_easy_init();
    // A failed setup comes back as a finished transfer, not as null, so callers handle it like any
    // other failure. It is not in the map yet, so Release is enough without Detach.
    if (!multi || !transfer->easy || !Configure(*transfer, requestSpec)) {
        transfer->Release();
        transfer->Fail("The request could not be set up");
        return transfer;
    }
    if (curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        transfer->Release();
        transfer->Fail("The request could not be started");
        return transfer;
    }
    active.emplace(transfer->easy, transfer);
    return transfer;
}

// curl would guess a scheme for "host/path" and look the host up; an address without one
// (an unset base URL, say) is a caller's fault and goes nowhere.
static bool HasWebScheme(const std::string& url) {
    return engine::StartsWithIgnoreCase(url, "http://") || engine::StartsWithIgnoreCase(url, "https://");
}

bool HttpMulti::Configure(HttpTransfer& transfer, const HttpRequestSpec& requestSpec) {
    if (!HasWebScheme(requestSpec.url)) return false;
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    // Addresses come from the backend too (pictures, redirects): only web protocols.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    caBundle.Apply(easy, options.caFile);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.transferTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytesPerSec);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, options.lowSpeedSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    if (!IsSafeToRepeat(requestSpec.method)) SendOnlyOnce(easy);
    SetMethodAndBody(transfer, requestSpec);
    SetHeaders(transfer, requestSpec);
    return curl_easy_setopt(easy, CURLOPT_URL, requestSpec.url.c_str()) == CURLE_OK;
}

bool HttpMulti::IsSafeToRepeat(const std::string& method) { return method == "GET" || method == "HEAD"; }

// libcurl sends a request again, on a new connection, when a reused one turns out dead before
// any byte of the answer came: the server may well have acted on the first copy (a withdrawal
// booked, its answer lost). A request that must not act twice therefore gets a connection of
// its own, which leaves nothing to retry, and follows no redirect (a 307 would send it again
// elsewhere). The only repeat is the caller's own, with the same idempotency key.
void HttpMulti::SendOnlyOnce(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
}

void HttpMulti::SetMethodAndBody(HttpTransfer& transfer, const HttpRequestSpec& requestSpec) {
    CURL* easy = transfer.easy;
    if (requestSpec.hasBody) {
        // curl does not copy POSTFIELDS, so the bytes must first be in the transfer's own string.
        // The explicit size allows zero bytes inside the body and makes an empty one a real body
        // of length 0.
        transfer.requestBody = requestSpec.body;
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.requestBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.requestBody.c_str());
        // POSTFIELDS already selects POST; only another method needs its name set.
        if (requestSpec.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, requestSpec.method.c_str());
        return;
    }
    if (requestSpec.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    // A method without a body, e.g. a bare POST: no Content-Length at all.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, requestSpec.method.c_str());
}

void HttpMulti::SetHeaders(HttpTransfer& transfer, const HttpRequestSpec& requestSpec) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : requestSpec.headers) {
        list = curl_slist_append(list, (name + ": " + value).c_str());
    }
    // Only the caller's headers: no form Content-Type of curl's own, no 100-continue round trip.
    if (requestSpec.hasBody && !HasHeader(requestSpec, "Content-Type")) list = curl_slist_append(list, "Content-Type:");
    // A name with nothing after its colon tells curl to leave that header out.
    list = curl_slist_append(list, "Expect:");
    // curl reads the list in place during the transfer, so it is kept here until Release.
    transfer.headerList = list;
    curl_easy_setopt(transfer.easy, CURLOPT_HTTPHEADER, list);
}

void HttpMulti::Poll() {
    if (active.empty()) return;
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        // The message is not valid once its easy handle is removed, so Finish gets both fields by
        // value before it detaches.
        if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
    }
}

void HttpMulti::Finish(CURL* easy, CURLcode result) {
    auto found = active.find(easy);
    if (found == active.end()) return;
    HttpTransfer& raw = *found->second;
    // Has to be read before Detach frees the easy handle; it stays 0 if no response came.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &raw.status);
    auto transfer = Detach(raw);
    transfer->done = true;
    if (result != CURLE_OK) {
        // The buffer belongs to the transfer, so it is still readable after the easy handle is
        // gone. curl may leave it empty, hence the general text.
        std::string reason = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(result);
        if (transfer->oversized || result == CURLE_FILESIZE_EXCEEDED) {
            reason = "Answer body larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        }
        transfer->Fail(std::move(reason));
        return;
    }
    // curl reports success for any complete answer, so error statuses are sorted out here: 404
    // fails as "HTTP 404", while 304 counts as success. The body is kept either way.
    if (transfer->status <= 0 || transfer->status >= 400) {
        transfer->Fail("HTTP " + std::to_string(transfer->status));
        return;
    }
    transfer->succeeded = true;
}

void HttpMulti::Cancel(HttpTransfer& transfer) {
    // A finished transfer keeps its first outcome, so cancelling again changes nothing.
    if (transfer.done || !transfer.easy) return;
    // Holds the transfer alive for the writes below, after the map has given up its reference.
    auto keep = Detach(transfer);
    transfer.status = 0;
    transfer.Fail("Cancelled");
}

std::shared_ptr<HttpTransfer> HttpMulti::Detach(HttpTransfer& transfer) {
    CURL* easy = transfer.easy;
    // curl requires this removal before the cleanup that Release does.
    curl_multi_remove_handle(multi, easy);
    std::shared_ptr<HttpTransfer> keep;  // the map may hold the last reference
    if (auto found = active.find(easy); found != active.end()) {
        keep = std::move(found->second);
        active.erase(found);
    }
    transfer.Release();
    return keep;
}

}  // namespace net::detail
