#pragma once
// The catalogue a fresh database starts with: the lobby's six provider buttons (Live22,
// PG Soft, JDB, JILI, Pragmatic Play, fishing games) and a few further products.
#include <string>
#include <vector>

namespace services {

struct SeedProduct {
    int productCode;
    const char* provider;
    const char* productName;
    const char* gameType;    // SLOT, FISHING, LIVE_CASINO
    const char* gameTypeId;  // "1" slots, "8" fishing, "2" live casino
    std::vector<std::string> games;  // game names; codes are derived from them
};

const std::vector<SeedProduct>& CatalogueSeed();

}  // namespace services
