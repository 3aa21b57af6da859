#pragma once
// What the game server does, apart from the network: answers spin requests, keeps the open
// connections for pushes, and holds the test controls' state.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/game/ForcedOutcomes.h"
#include "services/game/GameLink.h"
#include "services/game/SlotMaths.h"
#include "services/game/SpinLedger.h"

namespace services {

class ServiceDb;

class GameHub {
public:
    GameHub(ServiceDb& db, std::uint64_t seed);

    // The answer to one received frame: a spin result or an error report; nullopt while
    // silent (the frame is dropped unplayed).
    std::optional<std::string> HandleFrame(const std::string& userId, std::string_view text);
    // A balance update for the user; nullopt when the user is unknown.
    std::optional<std::string> BalanceUpdate(const std::string& userId);
    bool UserExists(const std::string& userId);

    void Join(const std::shared_ptr<GameLink>& link);
    void Leave(const GameLink* link);
    std::vector<std::shared_ptr<GameLink>> Links();

    ForcedOutcomes& Forced() { return forced; }
    void SetSilent(bool on) { silent = on; }
    bool Silent() const { return silent; }

private:
    std::string PlaySpin(const std::string& userId, int bet);

    SpinLedger ledger;
    std::mutex mathsMutex;
    SlotMaths maths;
    ForcedOutcomes forced;
    std::atomic<bool> silent{false};
    std::mutex linksMutex;
    std::vector<std::weak_ptr<GameLink>> links;
};

}  // namespace services
