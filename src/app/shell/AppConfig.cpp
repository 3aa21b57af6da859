/*
 * Starting values: 10 seconds to connect, 30 per transfer, server address and CA file empty.
 */
#include "app/shell/AppConfig.h"

std::string AppConfig::gameServerUrl;
std::string AppConfig::updateLinkDefault = "https://torvan.example/download";
std::string AppConfig::caFile;
long AppConfig::connectTimeoutMs = 10000;
long AppConfig::transferTimeoutMs = 30000;
