#pragma once
// Game launches: an outside provider's game page, and the signed entry into the slot.
#include <cstdint>
#include <string>

#include "net/json/JsonRecord.h"
#include "net/records/BackendRecords.h"

namespace net {

struct LauchGameReq {
    std::string gameCode;
    std::string gameType;
    std::int32_t productCode = 0;
    std::string platform;
    NET_JSON_FIELDS(gameCode, gameType, productCode, platform)
};

// `data` is the address of the game page.
using LauchGameRes = ApiResponse<std::string>;

struct AosGameReq {
    std::string gameCode;
    std::string gameType;
    std::int32_t productCode = 0;
    std::string platform;
    NET_JSON_FIELDS(gameCode, gameType, productCode, platform)
};

struct AosGameData {
    std::string userId;
    std::string sign;
    std::int64_t time = 0;
    NET_JSON_FIELDS(userId, sign, time)
};
using AosGameRes = SignedApiResponse<AosGameData>;

}  // namespace net
