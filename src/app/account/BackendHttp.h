#pragma once
// The one HTTP client of the backend calls: a service of the engine that owns it. It is
// polled once per frame, before routines resume, through the engine's frame hook; the
// engine's end ends it.
#include <memory>

#include "engine/Engine.h"
#include "net/http/HttpClient.h"

struct AppConfig;

// Creates the client for this engine with these options (CA file, time-outs), replacing an
// earlier one of the same engine.
void InstallBackendHttp(engine::Engine& engine, net::HttpOptions options);

class BackendHttp {
public:
    BackendHttp(engine::Engine& engine, net::HttpOptions options);

    // The engine's client; installed with the engine's AppConfig on first use if nobody did.
    static std::shared_ptr<net::HttpClient> For(engine::Engine& engine);
    // The options from the app's settings.
    static net::HttpOptions DefaultOptions(const AppConfig& config);

private:
    std::shared_ptr<net::HttpClient> client;
    engine::Subscription poll;
};
