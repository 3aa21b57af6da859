/*
 * Starts the request, suspends the routine until its handle completes, then copies the outcome
 * into the answer, on failure as well as success.
 */
#include "net/api/ApiCall.h"

#include "net/api/ApiLog.h"
#include "net/http/HttpAwait.h"

namespace net {

// requestSpec is a copy because the log calls after the wait still read it.
engine::Task SendApiRequest(HttpClient& client, HttpRequestSpec requestSpec, ApiLogStyle style, ApiAnswer& answer) {
    LogApiRequest(style, requestSpec);
    HttpRequestHandle request = client.Start(requestSpec);
    co_await Await(request);
    LogApiAnswer(style, requestSpec, request);
    answer.succeeded = request.Succeeded();
    answer.status = request.Status();
    answer.body = request.Body();
    answer.error = request.Error();
    if (!answer.succeeded) LogApiFailure(style, requestSpec, request);
}

}  // namespace net
