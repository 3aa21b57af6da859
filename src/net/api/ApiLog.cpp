#include "net/api/ApiLog.h"

#include <string>

#include "engine/Log.h"
#include "net/api/ApiRequests.h"
#include "net/api/CredentialRedactor.h"

namespace net {
namespace {

std::string Clean(const HttpRequestSpec& requestSpec, std::string_view text) {
    // Redacted before it is cut, so no cut can split a credential out of the redactor's reach.
    return engine::Log::Outside(RedactCredentials(text, BearerTokenOf(requestSpec)), engine::Log::kMessageLimit);
}

// The prefix is logged as it is, so variable text belongs in the last argument.
void Info(const HttpRequestSpec& requestSpec, std::string_view prefix, std::string_view text) {
    engine::Log::Info(std::string(prefix) + Clean(requestSpec, text));
}

void Error(const HttpRequestSpec& requestSpec, std::string_view prefix, std::string_view text) {
    engine::Log::Error(std::string(prefix) + Clean(requestSpec, text));
}

}  // namespace

void LogApiRequest(const ApiLogStyle& style, const HttpRequestSpec& requestSpec) {
    using R = ApiLogStyle::Request;
    if (style.request == R::None) return;
    if (style.request == R::Get) {
        Info(requestSpec, "Sending request to: ", requestSpec.url);
        return;
    }
    Info(requestSpec, "Sending POST request to: ", requestSpec.url);
    if (style.request == R::PostWithBody) Info(requestSpec, "Request Body: ", requestSpec.body);
}

void LogApiAnswer(const ApiLogStyle& style, const HttpRequestSpec& requestSpec, const HttpRequestHandle& request) {
    using A = ApiLogStyle::Answer;
    // Written for failed requests too. BodyAfterRead matches neither test and writes nothing here;
    // LogApiBodyRead serves it later.
    if (style.answer == A::RawResponse) {
        Info(requestSpec, "Raw Response: ", request.Body());
        return;
    }
    if (style.answer == A::LaunchSucceeded && request.Succeeded()) {
        engine::Log::Info("✅ LaunchGame request succeeded.");
        Info(requestSpec, "Response: ", request.Body());
    }
}

void LogApiFailure(const ApiLogStyle& style, const HttpRequestSpec& requestSpec, const HttpRequestHandle& request) {
    // The two lines are independent: ProviderList has an empty prefix and logs just the status,
    // GamePage just the error.
    if (!style.failurePrefix.empty()) Error(requestSpec, style.failurePrefix, request.Error());
    if (style.logStatus) engine::Log::Error("Status Code: " + std::to_string(request.Status()));
}

void LogApiBodyRead(const HttpRequestSpec& requestSpec, std::string_view body) { Info(requestSpec, "", body); }

void LogApiParseFailure(const ApiLogStyle& style, const HttpRequestSpec& requestSpec, std::string_view reason) {
    // Parser messages quote the text they stopped at, which may be part of a credential.
    Error(requestSpec, style.parsePrefix, reason);
}

}  // namespace net
