// casino-services: the local backend and game server for development and tests.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "services/CasinoServices.h"
#include "services/common/ServiceLog.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) { stopRequested = 1; }

const char* kUsage =
    "usage: casino-services [--data-dir DIR] [--host HOST] [--port N] [--game-port N]\n"
    "                       [--tls [--cert FILE --key FILE]] [--dev-controls]\n"
    "                       [--launch-secret S] [--deposit-delay SECONDS] [--quiet]\n"
    "  --launch-secret defaults to env CASINO_LAUNCH_SECRET, else a development default.\n";

std::optional<services::ServicesOptions> ParseOptions(int argc, char** argv) {
    services::ServicesOptions options;
    options.dataDir = "./casino-data";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        try {
            if (arg == "--tls") { options.tls = true; continue; }
            if (arg == "--dev-controls") { options.devControls = true; continue; }
            if (arg == "--quiet") { options.quiet = true; continue; }
            if (!(v = value())) return std::nullopt;
            if (arg == "--data-dir") options.dataDir = *v;
            else if (arg == "--host") options.host = *v;
            else if (arg == "--port") options.backendPort = std::stoi(*v);
            else if (arg == "--game-port") options.gamePort = std::stoi(*v);
            else if (arg == "--cert") options.certFile = *v;
            else if (arg == "--key") options.keyFile = *v;
            else if (arg == "--launch-secret") options.launchSecret = *v;
            else if (arg == "--deposit-delay") options.depositDelaySeconds = std::stod(*v);
            else return std::nullopt;
            if (options.depositDelaySeconds < 0) return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<services::ServicesOptions> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        services::CasinoServices casino(*options);
        if (!casino.Start()) {
            services::SLog::Error("casino-services failed to start");
            return 1;
        }
        // Printed even with --quiet: scripts wait for this line to learn the address.
        std::cout << "[INFO] backend listening on " << casino.BackendUrl() << std::endl;
        while (!stopRequested) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        casino.Stop();
    } catch (const std::exception& error) {
        services::SLog::Error(std::string("casino-services: ") + error.what());
        return 1;
    }
    return 0;
}
