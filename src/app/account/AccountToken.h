#pragma once
// The account's long-lived bearer token in memory: a service of the engine
// (engine.Get<AccountToken>()), empty until login sets it. Only BackendCall reads it for a
// request; the launch manager names it APIManager::Token(engine). Never logged.
#include <string>

struct AccountToken {
    std::string value;
};
