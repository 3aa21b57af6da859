#pragma once
// One backend call as a routine: log the request, send it, wait without blocking the frame,
// log the answer, and on failure log the failure lines. The screen then reads `answer` and,
// on a read failure, calls LogApiParseFailure. Stopping the calling routine cancels the
// request; its answer is never handled.
//
//   net::ApiAnswer answer;
//   auto requestSpec = net::AuthorisedFetch(net::ApiUrl(base, "api/v1/user/auth/me"), token);
//   co_await net::SendApiRequest(client, requestSpec, net::ApiLogStyles::ProfileFetch, answer);
//   if (!answer.succeeded) co_return;
#include <string>

#include "engine/Routine.h"
#include "net/api/ApiLogStyle.h"
#include "net/http/HttpClient.h"

namespace net {

struct ApiAnswer {
    bool succeeded = false;  // completed with a working connection and a status below 400
    long status = 0;
    std::string body;
    std::string error;
};

// `client` and `answer` must outlive the routine (the caller awaits it).
engine::Task SendApiRequest(HttpClient& client, HttpRequestSpec requestSpec, ApiLogStyle style, ApiAnswer& answer);

}  // namespace net
