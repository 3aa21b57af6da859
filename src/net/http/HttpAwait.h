#pragma once
// Lets a routine wait for a request without blocking the frame:
//   auto request = client.Start(requestSpec);
//   co_await net::Await(request);
// The wait reads only the shared transfer, so it stays valid if the routine is stopped
// (its frame, and with it the handle, is destroyed and the transfer cancelled).
#include <memory>

#include "engine/Routine.h"
#include "net/http/HttpRequestHandle.h"
#include "net/http/HttpTransfer.h"

namespace net {

inline engine::WaitUntil Await(const HttpRequestHandle& request) {
    std::shared_ptr<const detail::HttpTransfer> transfer = request.Transfer();
    return engine::WaitUntil([transfer] { return !transfer || transfer->done; });
}

}  // namespace net
