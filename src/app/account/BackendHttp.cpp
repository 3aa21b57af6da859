#include "app/account/BackendHttp.h"

#include "app/shell/AppConfig.h"

namespace {

// The frame hook owns the client; this only finds it again.
struct Installed {
    const engine::Engine* engine = nullptr;
    std::size_t hook = 0;
    std::weak_ptr<net::HttpClient> client;
};
Installed installed;

}  // namespace

void InstallBackendHttp(engine::Engine& engine, net::HttpOptions options) {
    if (installed.engine == &engine && !installed.client.expired()) engine.RemoveFrameHook(installed.hook);
    auto client = std::make_shared<net::HttpClient>(std::move(options));
    installed.engine = &engine;
    installed.client = client;
    installed.hook = engine.AddFrameHook([client] { client->Poll(); }, [client] { return client->Active() > 0; });
}

std::shared_ptr<net::HttpClient> BackendHttp::For(engine::Engine& engine) {
    if (installed.engine != &engine || installed.client.expired()) InstallBackendHttp(engine, DefaultOptions());
    return installed.client.lock();
}

net::HttpOptions BackendHttp::DefaultOptions() {
    net::HttpOptions options;
    options.caFile = AppConfig::caFile;
    options.connectTimeoutMs = AppConfig::connectTimeoutMs;
    options.transferTimeoutMs = AppConfig::transferTimeoutMs;
    return options;
}
