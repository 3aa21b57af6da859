#pragma once
// The one way the app calls its backend, and the only reader of the base address and the
// account's token: builds the request of its kind from the endpoint's path (the token is read
// when the request is sent), carries the idempotency key of a money action, logs request,
// answer and failure in the call's own wording, and reads the answer.
//
//   auto call = BackendCall::Fetch("api/v1/user/auth/me", net::ApiLogStyles::ProfileFetch);
//   co_await call.Send(gameObject()->engine());
//   if (call.Succeeded()) call.Read([&](const std::string& body) { ApplyProfile(body); });
//
// The call lives in the calling routine's frame; stopping that routine cancels the request.
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "net/api/ApiCall.h"
#include "net/api/ApiLogStyle.h"
#include "net/api/ApiRequests.h"

class BackendCall {
public:
    // An authorised GET.
    static BackendCall Fetch(std::string path, net::ApiLogStyle style, net::HttpHeaders extra = {});
    // An authorised POST of a JSON body.
    static BackendCall Post(std::string path, std::string json, net::ApiLogStyle style, net::HttpHeaders extra = {});
    // The registration: no token, an empty body.
    static BackendCall Registration(std::string path, net::ApiLogStyle style);

    // Whether the app holds an account token at all (none before a registration succeeded).
    static bool HasToken(engine::Engine& engine);
    // The text with the account's token masked, for a log line built outside a call.
    static std::string Redacted(engine::Engine& engine, std::string_view text);

    // The player's action this request belongs to; every send of that action carries the same key.
    BackendCall& WithIdempotencyKey(std::string key);

    // The routine; the caller awaits it.
    engine::Task Send(engine::Engine& engine);

    bool Succeeded() const { return answer.succeeded; }
    long Status() const { return answer.status; }
    const std::string& Body() const { return answer.body; }
    const std::string& Error() const { return answer.error; }
    // No answer came (time-out, dropped or refused connection) or a server error that a
    // gateway gives while the backend may have acted: whether the request took effect is
    // not known. A status from 400 to 499 is a refusal that changed nothing.
    bool OutcomeUnknown() const { return !answer.succeeded && (answer.status == 0 || answer.status >= 500); }
    // The envelope's errorCode of an answer, "" when it has none.
    std::string ErrorCode() const;

    // Runs `apply` on the answer body; whatever it throws is the call's parse failure, logged
    // in the call's wording. False then.
    template <class Apply>
    bool Read(Apply&& apply) const {
        try {
            apply(answer.body);
            return true;
        } catch (const std::exception& e) {
            LogParseFailure(e.what());
            return false;
        }
    }
    void LogParseFailure(std::string_view reason) const;
    // The answer body alone, for calls that log it once it has been read.
    void LogBodyRead() const;

private:
    enum class Kind { Fetch, Post, Registration };
    BackendCall(Kind kind, std::string path, net::ApiLogStyle style) : kind(kind), path(std::move(path)), style(style) {}
    net::HttpRequestSpec Build(engine::Engine& engine) const;

    Kind kind;
    std::string path;
    net::ApiLogStyle style;
    std::string json;
    net::HttpHeaders extra;
    net::HttpRequestSpec sent;
    net::ApiAnswer answer;
};
