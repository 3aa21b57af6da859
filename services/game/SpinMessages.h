#pragma once
// The game server's side of the spin protocol: reading spin requests and writing spin
// results, balance updates and error reports as the client reads them.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "services/game/SlotTypes.h"
#include "services/game/SpinLedger.h"

namespace services {

struct SpinRequestFrame {
    std::optional<std::string> userId;
    int bet = 0;
};

struct RequestParse {
    std::optional<SpinRequestFrame> request;
    std::string error;  // when there is no request
};

class SpinMessages {
public:
    static RequestParse ParseRequest(std::string_view text);

    static std::string SpinResult(const SettledSpin& spin);
    static std::string BalanceUpdate(const std::string& userId, long long balanceCents);
    static std::string Error(std::string_view message);
    // A message made by Error().
    static bool IsError(std::string_view message);

    // One list per reel, one id per row, as on the wire.
    static nlohmann::ordered_json GridJson(const Grid& grid);
    // Exactly 5 lists of 4 ids from 1 to 13; nullopt for anything else.
    // A grid of the game's reels by rows of its symbol ids (Torvan unless told).
    static std::optional<Grid> ParseGrid(const nlohmann::json& value, const rules::GameData& game = rules::TorvanGame());
    // What the spin record keeps of an outcome: the grids and the multipliers.
    static std::string OutcomeRecord(const SpinOutcome& outcome);

    // The same messages through the JSON library: what the hand-written ones fall back to for
    // unusual input, and what they are checked against.
    static RequestParse LibraryParseRequest(std::string_view text);
    static std::string LibrarySpinResult(const SettledSpin& spin);
    static std::string LibraryBalanceUpdate(const std::string& userId, long long balanceCents);
    static std::string LibraryOutcomeRecord(const SpinOutcome& outcome);
};

}  // namespace services
