#pragma once
// The client's deployment settings besides the backend base URL (GlobalValueManager::apiUrl).
#include <string>

struct AppConfig {
    // WebSocket address of the game server.
    static std::string gameServerUrl;
    // Opened by the update button until the backend names another address.
    static std::string updateLinkDefault;
    // Extra trusted CA certificates for HTTPS and WSS (a phone build ships its own bundle).
    static std::string caFile;
    // A phone on a dead network must not wait forever.
    static long connectTimeoutMs;
    static long transferTimeoutMs;
};
