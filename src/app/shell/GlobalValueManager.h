#pragma once
// Values that outlive a single screen.
#include <string>

struct GlobalValueManager {
    // Backend base URL (ends in "/"), set once when the program starts.
    static std::string apiUrl;
    // Product code and game-type id of the provider tile tapped last in the catalogue.
    static std::string product_id;
    static std::string gameType;
};
