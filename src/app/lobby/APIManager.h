#pragma once
// The launch manager: one live instance across scene loads. It also carries the bearer
// token in memory that every authorised backend request reads when it is built.
#include <cstdint>
#include <string>

#include "engine/Engine.h"

class APIManager : public engine::ComponentOf<APIManager> {
public:
    static APIManager* Instance;
    // The account's long-lived bearer token; empty until login sets it. Never logged.
    static std::string Token;

    void Awake() override;
    void OnDestroy() override;

    // The caller runs it on the tapped tile: StartRoutine(APIManager::Instance->LaunchGame(...)).
    engine::Task LaunchGame(std::string gameCode, std::string gameType, std::int32_t productCode, std::string platform);
};
