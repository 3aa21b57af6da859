#pragma once
// Outcomes that a test has chosen for coming spins: for one user, or for whoever spins next.
#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/game/SlotMaths.h"
#include "services/game/SlotTypes.h"

namespace services {

struct ForcedFreeGame {
    Grid grid;
    std::vector<int> multipliers;   // winning wilds' multipliers; missing ones are drawn
    std::optional<double> payout;   // whole units; computed when absent
};

struct ForcedOutcome {
    Grid grid;
    std::optional<double> payout;
    // When given, exactly these free games follow; otherwise the grid's scatters decide.
    std::optional<std::vector<ForcedFreeGame>> freeGames;
};

class ForcedOutcomes {
public:
    // Reads {"grid":[[...]x5], "payout"?, "freeGames"?:[grid | {"grid", "multiplierNumbers"?,
    // "payout"?}]}; nullopt with `error` set when it does not fit.
    static std::optional<ForcedOutcome> Parse(const nlohmann::json& body, std::string& error,
                                              const rules::GameData& game = rules::TorvanGame());
    // The outcome of a forced spin: its grids rated by the maths, unless payouts are given.
    static SpinOutcome Play(const ForcedOutcome& forced, SlotMaths& maths, int bet);

    // An empty userId forces the next spin of anyone.
    void Set(const std::string& userId, ForcedOutcome outcome);
    // `forAnyone` learns whether the one taken was set for anyone rather than for the user.
    std::optional<ForcedOutcome> Take(const std::string& userId, bool* forAnyone = nullptr);
    // Puts back one taken for a spin that was not booked, unless another was set since.
    void GiveBack(const std::string& userId, bool forAnyone, ForcedOutcome outcome);

private:
    std::mutex mutex;
    std::map<std::string, ForcedOutcome> byUser;
    std::optional<ForcedOutcome> forAnyone;
};

}  // namespace services
