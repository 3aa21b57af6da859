#pragma once
// The one HTTP client of the backend calls. It is polled once per frame, before routines
// resume, through a frame hook of the engine that owns it; the engine's end ends it.
#include <memory>

#include "engine/Engine.h"
#include "net/http/HttpClient.h"

// Creates the client for this engine with these options (CA file, time-outs), replacing an
// earlier one of the same engine.
void InstallBackendHttp(engine::Engine& engine, net::HttpOptions options);

class BackendHttp {
public:
    // The engine's client; installed with the app's settings on first use if nobody did.
    static std::shared_ptr<net::HttpClient> For(engine::Engine& engine);
    // The options from the app's settings.
    static net::HttpOptions DefaultOptions();
};
