#pragma once
// The log lines of a backend call. Request and answer lines are information, failure lines
// errors. Every logged text goes through the credential redaction; the request's own token
// (from its Authorization header) is masked too, and headers are never logged.
#include <string_view>

#include "net/api/ApiLogStyle.h"
#include "net/http/HttpRequestHandle.h"
#include "net/http/HttpTypes.h"

namespace net {

void LogApiRequest(const ApiLogStyle& style, const HttpRequestSpec& requestSpec);
void LogApiAnswer(const ApiLogStyle& style, const HttpRequestSpec& requestSpec, const HttpRequestHandle& request);
void LogApiFailure(const ApiLogStyle& style, const HttpRequestSpec& requestSpec, const HttpRequestHandle& request);
// The body alone, for calls whose screen logs it once the answer has been read.
void LogApiBodyRead(const HttpRequestSpec& requestSpec, std::string_view body);
void LogApiParseFailure(const ApiLogStyle& style, const HttpRequestSpec& requestSpec, std::string_view reason);

}  // namespace net
