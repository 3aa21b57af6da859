#pragma once
// The client's command line (all optional).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace automation {

struct ClientOptions {
    bool headless = false;
    std::string dataDir;
    std::string backendUrl;     // empty: start the bundled local services in-process
    std::string gameServerUrl;
    std::string updateLink;
    std::string caFile;
    std::string script;
    std::string screenshot;
    std::string assetsDir;      // default: the assets folder next to the program's folder
    double speed = 1.0;
    std::optional<std::uint64_t> seed;
    long connectTimeoutMs = 10000;
    long transferTimeoutMs = 30000;
    std::optional<double> depositDelaySeconds;  // embedded services: seconds until a deposit is credited
};

// Returns false with a message for an option that cannot be used.
bool ParseClientOptions(const std::vector<std::string>& args, ClientOptions& out, std::string& error);
std::string ClientUsage();

}  // namespace automation
