/*
 * Reads a requested spin result from JSON, holds it for one user or for whoever comes first, and
 * plays it through the win rules. Parse returns nullopt and fills error when the body does not
 * fit. Set stores an outcome, Take removes it so that it serves once, and GiveBack restores one
 * that was taken; these three share the stored outcomes under one mutex. Play works on the outcome
 * it is handed and needs no lock.
 */
#include "services/game/ForcedOutcomes.h"

#include "services/game/SpinMessages.h"
#include "services/game/WinEvaluator.h"

namespace services {
namespace {

using json = nlohmann::json;

// A missing payout is a success that leaves the optional empty; false means that error has been
// set.
bool ReadPayout(const json& body, std::optional<double>& payout, std::string& error) {
    auto it = body.find("payout");
    if (it == body.end()) {
        return true;
    }
    if (!it->is_number() || it->get<double>() < 0) {
        error = "\"payout\" must be a number of at least 0";
        return false;
    }
    payout = it->get<double>();
    return true;
}

std::string GridShape(const rules::GameData& game) {
    return std::to_string(game.reels) + " reels by " + std::to_string(game.rows) + " symbol ids from 1 to " +
           std::to_string(game.SymbolCount());
}

std::optional<ForcedFreeGame> ParseFreeGame(const json& entry, std::string& error, const rules::GameData& shape) {
    // An entry may be an object with a "grid" field or the bare grid itself.
    const json& gridValue = entry.is_object() && entry.contains("grid") ? entry["grid"] : entry;
    std::optional<Grid> grid = SpinMessages::ParseGrid(gridValue, shape);
    if (!grid) {
        error = "each free game needs a grid of " + GridShape(shape);
        return std::nullopt;
    }
    ForcedFreeGame game{*grid};
    if (!entry.is_object()) {
        return game;
    }
    if (auto it = entry.find("multiplierNumbers"); it != entry.end()) {
        if (!it->is_array()) {
            error = "\"multiplierNumbers\" must be a list of 2 and 3";
            return std::nullopt;
        }
        for (const json& m : *it) {
            // The integer test comes first because 2.0 would compare equal to 2.
            if (!m.is_number_integer() || (m != 2 && m != 3)) {
                error = "\"multiplierNumbers\" must be a list of 2 and 3";
                return std::nullopt;
            }
            game.multipliers.push_back(m.get<int>());
        }
    }
    if (!ReadPayout(entry, game.payout, error)) {
        return std::nullopt;
    }
    return game;
}

}  // namespace

std::optional<ForcedOutcome> ForcedOutcomes::Parse(const json& body, std::string& error, const rules::GameData& game) {
    if (!body.is_object()) {
        error = "body must be a JSON object";
        return std::nullopt;
    }
    std::optional<Grid> grid = body.contains("grid") ? SpinMessages::ParseGrid(body["grid"], game) : std::nullopt;
    if (!grid) {
        error = "\"grid\" must be " + GridShape(game);
        return std::nullopt;
    }
    ForcedOutcome forced{*grid};
    if (!ReadPayout(body, forced.payout, error)) {
        return std::nullopt;
    }
    auto free = body.find("freeGames");
    if (free == body.end()) {
        return forced;
    }
    if (!free->is_array()) {
        error = "\"freeGames\" must be a list";
        return std::nullopt;
    }
    // An empty list is kept distinct from a missing one: with it Play adds no free games, without
    // it Play leaves the whole spin to maths.Play.
    forced.freeGames.emplace();
    for (const json& entry : *free) {
        std::optional<ForcedFreeGame> freeGame = ParseFreeGame(entry, error, game);
        if (!freeGame) {
            return std::nullopt;
        }
        forced.freeGames->push_back(std::move(*freeGame));
    }
    return forced;
}

SpinOutcome ForcedOutcomes::Play(const ForcedOutcome& forced, SlotMaths& maths, int bet) {
    SpinOutcome outcome;
    if (forced.freeGames) {
        outcome.paid = WinEvaluator::EvaluatePaid(forced.grid, maths.Game());
        for (const ForcedFreeGame& game : *forced.freeGames) {
            outcome.freeGames.push_back(maths.PlayFreeGame(game.grid, game.multipliers));
            if (game.payout && bet > 0) {
                // A payout is an amount and a rate is per unit bet: a payout of 400 on a bet of 80
                // gives 5.0. With a bet of 0 or less the computed rate stays, which also avoids
                // dividing by zero.
                outcome.freeGames.back().rate = *game.payout / bet;
            }
        }
    } else {
        outcome = maths.Play(forced.grid);
    }
    if (forced.payout && bet > 0) {
        // Replaces the paid spin's rate only; free games keep theirs.
        outcome.paid.rate = *forced.payout / bet;
    }
    return outcome;
}

void ForcedOutcomes::Set(const std::string& userId, ForcedOutcome outcome) {
    std::lock_guard lock(mutex);
    if (userId.empty()) {
        forAnyone = std::move(outcome);
        return;
    }
    // Replaces an outcome still waiting for this user.
    byUser[userId] = std::move(outcome);
}

std::optional<ForcedOutcome> ForcedOutcomes::Take(const std::string& userId, bool* takenForAnyone) {
    std::lock_guard lock(mutex);
    if (takenForAnyone) *takenForAnyone = false;
    // The user's own outcome goes first and leaves the one for anyone in place. Extracting it
    // under the lock means two calls cannot get the same outcome.
    if (auto node = byUser.extract(userId)) {
        return std::optional<ForcedOutcome>(std::move(node.mapped()));
    }
    std::optional<ForcedOutcome> outcome;
    // Swapping with an empty optional clears forAnyone; a plain move would leave it still holding
    // a moved-from value.
    outcome.swap(forAnyone);
    if (takenForAnyone) *takenForAnyone = outcome.has_value();
    return outcome;
}

void ForcedOutcomes::GiveBack(const std::string& userId, bool takenForAnyone, ForcedOutcome outcome) {
    std::lock_guard lock(mutex);
    if (!takenForAnyone) {
        // try_emplace keeps an outcome set for this user since the Take, and the returned one is
        // dropped. The shared slot below follows the same rule.
        byUser.try_emplace(userId, std::move(outcome));
    } else if (!forAnyone) {
        forAnyone = std::move(outcome);
    }
}

}  // namespace services
