#pragma once
// The client's deployment settings besides the backend base URL (GlobalValueManager.apiUrl, also a service):
// a service of the engine (engine.Get<AppConfig>()), filled from the command line at start.
#include <string>

struct AppConfig {
    // WebSocket address of the game server.
    std::string gameServerUrl;
    // Opened by the update button until the backend names another address.
    std::string updateLinkDefault = "https://torvan.example/download";
    // Extra trusted CA certificates for HTTPS and WSS (a phone build ships its own bundle).
    std::string caFile;
    // A phone on a dead network must not wait forever.
    long connectTimeoutMs = 10000;
    long transferTimeoutMs = 30000;
    // An outside game's page that has not loaded by then is reported as failed to load.
    double gamePageTimeoutSeconds = 30;
};
