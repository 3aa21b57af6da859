/*
 * Gives the backend callers of an engine one shared HTTP client, driven by that engine's frame
 * hook. For creates it on first use.
 */
#include "app/account/BackendHttp.h"

#include "app/shell/AppConfig.h"

// The hooks hold a raw pointer to the client. Member order matters: poll is declared after client,
// so it is set up later and destroyed first.
BackendHttp::BackendHttp(engine::Engine& engine, net::HttpOptions options)
    : client(std::make_shared<net::HttpClient>(std::move(options))),
      poll(engine.AddFrameHook([c = client.get()] { c->Poll(); }, [c = client.get()] { return c->Active() > 0; })) {}

void InstallBackendHttp(engine::Engine& engine, net::HttpOptions options) {
    engine.Provide<BackendHttp>(engine, std::move(options));
}

std::shared_ptr<net::HttpClient> BackendHttp::For(engine::Engine& engine) {
    BackendHttp* installed = engine.Find<BackendHttp>();
    // AppConfig is read only when nothing was installed before.
    if (!installed) installed = &engine.Provide<BackendHttp>(engine, DefaultOptions(engine.Get<AppConfig>()));
    return installed->client;
}

net::HttpOptions BackendHttp::DefaultOptions(const AppConfig& config) {
    net::HttpOptions options;
    options.caFile = config.caFile;
    options.connectTimeoutMs = config.connectTimeoutMs;
    options.transferTimeoutMs = config.transferTimeoutMs;
    return options;
}
