#include "net/api/ApiLog.h"

#include <string>

#include "engine/Log.h"
#include "net/api/ApiRequests.h"
#include "net/api/CredentialRedactor.h"

namespace net {
namespace {

std::string Clean(const HttpRequestSpec& spec, std::string_view text) {
    return RedactCredentials(text, BearerTokenOf(spec));
}

void Info(const HttpRequestSpec& spec, std::string_view prefix, std::string_view text) {
    engine::Log::Info(std::string(prefix) + Clean(spec, text));
}

void Error(const HttpRequestSpec& spec, std::string_view prefix, std::string_view text) {
    engine::Log::Error(std::string(prefix) + Clean(spec, text));
}

}  // namespace

void LogApiRequest(const ApiLogStyle& style, const HttpRequestSpec& spec) {
    using R = ApiLogStyle::Request;
    if (style.request == R::None) return;
    if (style.request == R::Get) {
        Info(spec, "Sending request to: ", spec.url);
        return;
    }
    Info(spec, "Sending POST request to: ", spec.url);
    if (style.request == R::PostWithBody) Info(spec, "Request Body: ", spec.body);
}

void LogApiAnswer(const ApiLogStyle& style, const HttpRequestSpec& spec, const HttpRequestHandle& request) {
    using A = ApiLogStyle::Answer;
    if (style.answer == A::RawResponse) {
        Info(spec, "Raw Response: ", request.Body());
        return;
    }
    if (style.answer == A::LaunchSucceeded && request.Succeeded()) {
        engine::Log::Info("✅ LaunchGame request succeeded.");
        Info(spec, "Response: ", request.Body());
    }
}

void LogApiFailure(const ApiLogStyle& style, const HttpRequestSpec& spec, const HttpRequestHandle& request) {
    if (!style.failurePrefix.empty()) Error(spec, style.failurePrefix, request.Error());
    if (style.logStatus) engine::Log::Error("Status Code: " + std::to_string(request.Status()));
}

void LogApiBodyRead(const HttpRequestSpec& spec, std::string_view body) { Info(spec, "", body); }

void LogApiParseFailure(const ApiLogStyle& style, const HttpRequestSpec& spec, std::string_view reason) {
    // Parser messages quote the text they stopped at, which may be part of a credential.
    Error(spec, style.parsePrefix, reason);
}

}  // namespace net
