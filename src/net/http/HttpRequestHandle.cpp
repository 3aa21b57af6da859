/*
 * Reads results straight from the shared transfer, so they stay available after the client is
 * gone; the weak owner serves only to cancel. An empty handle is never done and reports status 0
 * and empty texts.
 */
#include "net/http/HttpRequestHandle.h"

#include <utility>

#include "net/http/HttpMulti.h"
#include "net/http/HttpTransfer.h"

namespace net {
namespace {
const std::string noText;
}

HttpRequestHandle::HttpRequestHandle(std::shared_ptr<detail::HttpTransfer> t, std::weak_ptr<detail::HttpMulti> o)
    : transfer(std::move(t)), owner(std::move(o)) {}

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept {
    if (this == &other) return *this;
    // Must come before the pointers are overwritten, or the old transfer would run on with no
    // handle to stop it.
    Cancel();
    transfer = std::move(other.transfer);
    owner = std::move(other.owner);
    return *this;
}

HttpRequestHandle::~HttpRequestHandle() { Cancel(); }

bool HttpRequestHandle::Done() const { return transfer && transfer->done; }

bool HttpRequestHandle::Succeeded() const { return Done() && transfer->succeeded; }

long HttpRequestHandle::Status() const { return transfer ? transfer->status : 0; }

const std::string& HttpRequestHandle::Body() const { return transfer ? transfer->body : noText; }

const std::string& HttpRequestHandle::Error() const { return transfer ? transfer->error : noText; }

void HttpRequestHandle::Cancel() {
    if (!transfer || transfer->done) return;
    // When the client is gone, its destructor has already failed the transfer.
    if (auto multi = owner.lock()) multi->Cancel(*transfer);
}

}  // namespace net
