#include "net/api/ApiCall.h"

#include "net/api/ApiLog.h"
#include "net/http/HttpAwait.h"

namespace net {

engine::Task SendApiRequest(HttpClient& client, HttpRequestSpec spec, ApiLogStyle style, ApiAnswer& answer) {
    LogApiRequest(style, spec);
    HttpRequestHandle request = client.Start(spec);
    co_await Await(request);
    LogApiAnswer(style, spec, request);
    answer.succeeded = request.Succeeded();
    answer.status = request.Status();
    answer.body = request.Body();
    answer.error = request.Error();
    if (!answer.succeeded) LogApiFailure(style, spec, request);
}

}  // namespace net
