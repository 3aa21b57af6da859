/*
 * Turns a described call into an HTTP request, sends it and keeps both request and answer for
 * later reading. The factories only record the kind, path, body and headers; the base address and
 * token are looked up when Send builds the request. The answer and the log methods that use it
 * have meaning only after Send has been awaited.
 */
#include "app/account/BackendCall.h"
#include "app/account/AccountToken.h"

#include <nlohmann/json.hpp>

#include "app/account/BackendHttp.h"
#include "app/shell/GlobalValueManager.h"
#include "engine/AsciiText.h"
#include "net/api/ApiLog.h"
#include "net/api/CredentialRedactor.h"
#include "net/api/IdempotencyKey.h"

BackendCall BackendCall::Fetch(std::string path, net::ApiLogStyle style, net::HttpHeaders extra) {
    BackendCall call(Kind::Fetch, std::move(path), style);
    call.extra = std::move(extra);
    return call;
}

BackendCall BackendCall::Post(std::string path, std::string json, net::ApiLogStyle style, net::HttpHeaders extra) {
    BackendCall call(Kind::Post, std::move(path), style);
    call.json = std::move(json);
    call.extra = std::move(extra);
    return call;
}

BackendCall BackendCall::Registration(std::string path, net::ApiLogStyle style) {
    return BackendCall(Kind::Registration, std::move(path), style);
}

bool BackendCall::HasToken(engine::Engine& engine) { return !engine.Get<AccountToken>().value.empty(); }

std::string BackendCall::Redacted(engine::Engine& engine, std::string_view text) {
    return net::RedactCredentials(text, engine.Get<AccountToken>().value);
}

BackendCall& BackendCall::WithIdempotencyKey(std::string key) {
    // The key is kept in extra, which Build passes on each time, so sending this object again
    // repeats the same key. A second call appends another header rather than replacing the first.
    extra.emplace_back(net::kIdempotencyKeyHeader, std::move(key));
    return *this;
}

net::HttpRequestSpec BackendCall::Build(engine::Engine& engine) const {
    std::string url = net::ApiUrl(engine.Get<GlobalValueManager>().apiUrl, path);
    const std::string& token = engine.Get<AccountToken>().value;
    switch (kind) {
        case Kind::Fetch: return net::AuthorisedFetch(std::move(url), token, extra);
        case Kind::Post: return net::AuthorisedPost(std::move(url), token, json, extra);
        // Registration leaves the switch to be built from the address alone, without token, json
        // or extra.
        case Kind::Registration: break;
    }
    return net::RegistrationPost(std::move(url));
}

engine::Task BackendCall::Send(engine::Engine& engine) {
    auto http = BackendHttp::For(engine);
    // Kept as a member because the log methods need the request after Send has ended.
    sent = Build(engine);
    // Clears the previous answer, so a repeated send doesn't show the old status or body while it
    // waits.
    answer = {};
    co_await net::SendApiRequest(*http, sent, style, answer);
}

std::string BackendCall::ErrorCode() const {
    // With exceptions turned off, a body that is empty or not JSON gives a discarded value, which
    // is no object and so yields "".
    nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    if (!body.is_object()) return "";
    for (auto it = body.begin(); it != body.end(); ++it) {
        // Only top-level keys are searched, in any letter case, and a value that is not a string,
        // such as a number or null, is passed over.
        if (it.value().is_string() && engine::EqualsIgnoreCase(it.key(), "errorCode"))
            return it.value().get<std::string>();
    }
    return "";
}

void BackendCall::LogParseFailure(std::string_view reason) const { net::LogApiParseFailure(style, sent, reason); }

void BackendCall::LogBodyRead() const { net::LogApiBodyRead(sent, answer.body); }
