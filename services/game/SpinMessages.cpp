#include "services/game/SpinMessages.h"

#include <cstdint>
#include <limits>

namespace services {
namespace {

using ordered_json = nlohmann::ordered_json;

double Amount(long long cents) { return static_cast<double>(cents) / 100.0; }

RequestParse Fail(std::string error) { return {std::nullopt, std::move(error)}; }

ordered_json MatchesJson(const GameResult& game) {
    ordered_json matches = ordered_json::object();
    for (const SymbolWin& win : game.wins) {
        matches[std::to_string(win.symbol)] = {{"count", win.count}, {"rowCount", win.reels}};
    }
    return matches;
}

ordered_json FreeGridJson(const GameResult& game, int unique, long long cents, int bet) {
    ordered_json free;
    free["unique"] = unique;
    free["grid"] = SpinMessages::GridJson(game.grid);
    free["payout"] = Amount(cents);
    free["rate"] = bet > 0 ? Amount(cents) / bet : 0.0;
    free["SymbolMatches"] = MatchesJson(game);
    free["multiplierNumbers"] = game.multiplierNumbers;
    return free;
}

}  // namespace

RequestParse SpinMessages::ParseRequest(std::string_view text) {
    nlohmann::json frame = nlohmann::json::parse(text, nullptr, false);
    if (frame.is_discarded() || !frame.is_object()) {
        return Fail("Malformed request: not a JSON object");
    }
    auto event = frame.find("event");
    if (event == frame.end() || !event->is_string()) {
        return Fail("Malformed request: \"event\" must be a string");
    }
    if (*event != "spin") {
        return Fail("Unknown event: " + event->get<std::string>());
    }
    auto bet = frame.find("bet");
    if (bet == frame.end() || !bet->is_number_integer()) {
        return Fail("Malformed request: \"bet\" must be an integer");
    }
    SpinRequestFrame request;
    bool tooLarge = bet->is_number_unsigned() && bet->get<std::uint64_t>() > std::numeric_limits<int>::max();
    long long amount = tooLarge ? 0 : bet->get<long long>();
    if (tooLarge || amount < std::numeric_limits<int>::min() || amount > std::numeric_limits<int>::max()) {
        return Fail("Invalid bet: " + bet->dump());
    }
    request.bet = static_cast<int>(amount);
    if (auto user = frame.find("userId"); user != frame.end()) {
        if (!user->is_string()) {
            return Fail("Malformed request: \"userId\" must be a string");
        }
        request.userId = user->get<std::string>();
    }
    return {request, {}};
}

std::string SpinMessages::SpinResult(const SettledSpin& spin) {
    const SpinOutcome& outcome = spin.outcome;
    long long freeTotal = 0;
    ordered_json freeGrids = ordered_json::array();
    for (std::size_t i = 0; i < outcome.freeGames.size(); ++i) {
        long long cents = i < spin.freeCents.size() ? spin.freeCents[i] : 0;
        freeTotal += cents;
        freeGrids.push_back(FreeGridJson(outcome.freeGames[i], static_cast<int>(i + 1), cents, spin.bet));
    }
    ordered_json result;
    result["unique"] = spin.spinId;
    result["grid"] = GridJson(outcome.paid.grid);
    result["payout"] = Amount(spin.paidCents);
    result["totalFreePayout"] = Amount(freeTotal);
    result["freeGames"] = outcome.freeGames.size();
    result["freeGrids"] = std::move(freeGrids);
    result["injected"] = false;
    result["usedPayoutAmount"] = 0.0;
    result["injectedAmount"] = 0.0;
    result["injectedRemain"] = 0.0;
    result["totalRemain"] = 0.0;
    result["remainSpinCount"] = 0;
    result["symbolMatches"] = MatchesJson(outcome.paid);
    result["userData"] = {{"userId", spin.userId}, {"amount", Amount(spin.balanceCents)}};
    return result.dump();
}

std::string SpinMessages::BalanceUpdate(const std::string& userId, long long balanceCents) {
    ordered_json update;
    update["data"] = {{"userId", userId}, {"amount", Amount(balanceCents)}};
    return update.dump();
}

std::string SpinMessages::Error(std::string_view message) {
    ordered_json error;
    error["status"] = "error";
    error["message"] = message;
    return error.dump();
}

bool SpinMessages::IsError(std::string_view message) { return message.starts_with(R"({"status":"error")"); }

ordered_json SpinMessages::GridJson(const Grid& grid) {
    ordered_json reels = ordered_json::array();
    for (const auto& reel : grid) {
        reels.push_back(reel);
    }
    return reels;
}

std::optional<Grid> SpinMessages::ParseGrid(const nlohmann::json& value, const rules::GameData& game) {
    const std::size_t reels = static_cast<std::size_t>(game.reels), rows = static_cast<std::size_t>(game.rows);
    if (!value.is_array() || value.size() != reels) {
        return std::nullopt;
    }
    Grid grid(reels, std::vector<int>(rows));
    for (std::size_t reel = 0; reel < reels; ++reel) {
        const nlohmann::json& column = value[reel];
        if (!column.is_array() || column.size() != rows) {
            return std::nullopt;
        }
        for (std::size_t row = 0; row < rows; ++row) {
            const nlohmann::json& cell = column[row];
            if (!cell.is_number_integer() || cell.get<long long>() < 1 || cell.get<long long>() > game.SymbolCount()) {
                return std::nullopt;
            }
            grid[reel][row] = cell.get<int>();
        }
    }
    return grid;
}

std::string SpinMessages::OutcomeRecord(const SpinOutcome& outcome) {
    ordered_json record;
    record["grid"] = GridJson(outcome.paid.grid);
    ordered_json free = ordered_json::array();
    for (const GameResult& game : outcome.freeGames) {
        free.push_back({{"grid", GridJson(game.grid)}, {"multiplierNumbers", game.multiplierNumbers}});
    }
    record["freeGrids"] = std::move(free);
    return record.dump();
}

}  // namespace services
