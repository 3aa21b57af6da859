#pragma once
// Values that outlive a single screen: a service of the engine (engine.Get<GlobalValueManager>()),
// so each running app has its own and they end with it.
#include <string>

struct GlobalValueManager {
    // Backend base URL (ends in "/"), set once when the program starts.
    std::string apiUrl;
    // Product code and game-type id of the provider tile tapped last in the catalogue.
    std::string product_id;
    std::string gameType;
};
