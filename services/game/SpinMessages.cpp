/*
 * Reads spin requests and writes the JSON for results, balance updates, errors and ledger records.
 * SpinResult, BalanceUpdate and ParseRequest try a hand-written path first and pass what it does
 * not cover to their Library counterparts, so callers see one behaviour. A change to a key, the
 * key order or a number format therefore has to be made in both forms. Money stays in whole cents
 * until the text is written.
 */
#include "services/game/SpinMessages.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace services {
namespace {

using ordered_json = nlohmann::ordered_json;

double Amount(long long cents) { return static_cast<double>(cents) / 100.0; }

// A failed parse carries no request and an error text; a successful one carries the request and an
// empty text.
RequestParse Fail(std::string error) { return {std::nullopt, std::move(error)}; }

ordered_json MatchesJson(const GameResult& game) {
    ordered_json matches = ordered_json::object();
    for (const SymbolWin& win : game.wins) {
        // Keys are the symbol ids as text, in the order of the wins. A symbol that came twice
        // would overwrite its first entry.
        matches[std::to_string(win.symbol)] = {{"count", win.count}, {"rowCount", win.reels}};
    }
    return matches;
}

ordered_json FreeGridJson(const GameResult& game, int unique, long long cents, int bet) {
    ordered_json free;
    free["unique"] = unique;
    free["grid"] = SpinMessages::GridJson(game.grid);
    free["payout"] = Amount(cents);
    // The rate is worked back from the rounded cents, not taken from game.rate: a rate of 0.125 at
    // bet 1 paid 13 cents and is sent as 0.13. A bet of 0 gives 0.0 instead of a division by zero.
    free["rate"] = bet > 0 ? Amount(cents) / bet : 0.0;
    // The capital S is part of the format for free games; the paid game's key is symbolMatches.
    // Clients tell keys apart by case, so the two spellings must stay.
    free["SymbolMatches"] = MatchesJson(game);
    free["multiplierNumbers"] = game.multiplierNumbers;
    return free;
}

}  // namespace

RequestParse SpinMessages::LibraryParseRequest(std::string_view text) {
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next check
    // catches.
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
    // An integer in JSON terms: 5 passes, while 5.0 and "5" do not.
    if (bet == frame.end() || !bet->is_number_integer()) {
        return Fail("Malformed request: \"bet\" must be an integer");
    }
    SpinRequestFrame request;
    // The library keeps positive integers as unsigned 64-bit, so a huge one is caught before it is
    // read as signed, where it could turn negative. A bet of 3000000000 is too large here; the
    // signed comparison below catches -3000000000. A bet of 0 or -5 fits an int and is passed on:
    // this function does not decide whether it can be played.
    bool tooLarge = bet->is_number_unsigned() && bet->get<std::uint64_t>() > std::numeric_limits<int>::max();
    long long amount = tooLarge ? 0 : bet->get<long long>();
    if (tooLarge || amount < std::numeric_limits<int>::min() || amount > std::numeric_limits<int>::max()) {
        return Fail("Invalid bet: " + bet->dump());
    }
    request.bet = static_cast<int>(amount);
    // The user is optional, but if the key is there it must hold a string.
    if (auto user = frame.find("userId"); user != frame.end()) {
        if (!user->is_string()) {
            return Fail("Malformed request: \"userId\" must be a string");
        }
        request.userId = user->get<std::string>();
    }
    return {request, {}};
}

std::string SpinMessages::LibrarySpinResult(const SettledSpin& spin) {
    const SpinOutcome& outcome = spin.outcome;
    long long freeTotal = 0;
    ordered_json freeGrids = ordered_json::array();
    for (std::size_t i = 0; i < outcome.freeGames.size(); ++i) {
        // A free game without a matching entry in freeCents counts as 0 cents. SpinResult has the
        // same rule, so both forms add up to the same total.
        long long cents = i < spin.freeCents.size() ? spin.freeCents[i] : 0;
        freeTotal += cents;
        freeGrids.push_back(FreeGridJson(outcome.freeGames[i], static_cast<int>(i + 1), cents, spin.bet));
    }
    // An ordered object prints its keys in the order they are set here, and SpinResult writes them
    // in that same order.
    ordered_json result;
    result["unique"] = spin.spinId;
    result["grid"] = GridJson(outcome.paid.grid);
    result["payout"] = Amount(spin.paidCents);
    result["totalFreePayout"] = Amount(freeTotal);
    result["freeGames"] = outcome.freeGames.size();
    result["freeGrids"] = std::move(freeGrids);
    result["injected"] = false;
    // Written as doubles so that they print as 0.0; remainSpinCount is an integer and prints as 0.
    result["usedPayoutAmount"] = 0.0;
    result["injectedAmount"] = 0.0;
    result["injectedRemain"] = 0.0;
    result["totalRemain"] = 0.0;
    result["remainSpinCount"] = 0;
    result["symbolMatches"] = MatchesJson(outcome.paid);
    result["userData"] = {{"userId", spin.userId}, {"amount", Amount(spin.balanceCents)}};
    return result.dump();
}

std::string SpinMessages::LibraryBalanceUpdate(const std::string& userId, long long balanceCents) {
    ordered_json update;
    update["data"] = {{"userId", userId}, {"amount", Amount(balanceCents)}};
    return update.dump();
}

std::string SpinMessages::Error(std::string_view message) {
    ordered_json error;
    // Status has to stay the first key: IsError recognises an error by how the text begins.
    error["status"] = "error";
    error["message"] = message;
    return error.dump();
}

// The messages of every spin, written by hand: the JSON library built a tree of allocated
// nodes for each and was the largest share of a spin's CPU. The text is the same byte for byte
// (the tests hold the two side by side); anything out of the ordinary (a user id that needs
// escaping, an amount past 10^13) goes to the library as before.
namespace {

// Builds one string through chained calls. Nothing is escaped or checked here, so callers test
// their values with Plain, SmallMoney and DistinctWins beforehand where these matter.
class Writer {
public:
    // The reserve is only an estimate that saves reallocations; longer text still fits.
    explicit Writer(std::size_t reserve) { out.reserve(reserve); }
    Writer& Raw(std::string_view text) {
        out.append(text);
        return *this;
    }
    Writer& Int(long long value) {
        // The longest long long takes 20 characters with its sign, so the conversion cannot run
        // out of room.
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
        return *this;
    }
    // cents / 100 as the library prints that double: shortest form, ".0" when whole.
    Writer& Money(long long cents) {
        // The sign is written on its own because -5 / 100 is 0 and would lose it: -5 cents become
        // -0.05.
        if (cents < 0) {
            out.push_back('-');
            cents = -cents;
        }
        Int(cents / 100);
        long long fraction = cents % 100;
        out.push_back('.');
        // The three cases drop trailing zeros but keep one decimal: 1200 gives 12.0, 1250 gives
        // 12.5 and 1205 gives 12.05.
        if (fraction == 0) {
            out.push_back('0');
        } else if (fraction % 10 == 0) {
            out.push_back(static_cast<char>('0' + fraction / 10));
        } else {
            out.push_back(static_cast<char>('0' + fraction / 10));
            out.push_back(static_cast<char>('0' + fraction % 10));
        }
        return *this;
    }
    // The type is written services::Grid because inside this class plain Grid names the method.
    Writer& Grid(const services::Grid& grid) {
        out.push_back('[');
        for (std::size_t reel = 0; reel < grid.size(); ++reel) {
            if (reel) out.push_back(',');
            out.push_back('[');
            for (std::size_t row = 0; row < grid[reel].size(); ++row) {
                if (row) out.push_back(',');
                Int(grid[reel][row]);
            }
            out.push_back(']');
        }
        out.push_back(']');
        return *this;
    }
    Writer& Ints(const std::vector<int>& values) {
        out.push_back('[');
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) out.push_back(',');
            Int(values[i]);
        }
        out.push_back(']');
        return *this;
    }
    Writer& Matches(const services::GameResult& game) {
        out.push_back('{');
        for (std::size_t i = 0; i < game.wins.size(); ++i) {
            // Keys appear in the order of the wins, as in MatchesJson. A repeated symbol would
            // print its key twice, which is why DistinctWins is asked first.
            const services::SymbolWin& win = game.wins[i];
            if (i) out.push_back(',');
            Raw("\"").Int(win.symbol).Raw("\":{\"count\":").Int(win.count).Raw(",\"rowCount\":").Int(win.reels).Raw("}");
        }
        out.push_back('}');
        return *this;
    }
    // Moves the text out, so this is the last call on a writer.
    std::string Take() { return std::move(out); }

private:
    std::string out;
};

// Text the library would write as it is: printable ASCII without quotes or backslashes.
bool Plain(std::string_view text) {
    // Accented and other non-ASCII text is turned away too; it merely takes the library's path.
    // Empty text counts as plain.
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') return false;
    }
    return true;
}

// Below 10^15 cents an amount has at most 15 significant digits. A double keeps that many, so its
// shortest printed form has the same digits that Money writes.
bool SmallMoney(long long cents) { return cents > -1000000000000000LL && cents < 1000000000000000LL; }

// Each symbol at most once (the library would merge repeats into one key).
bool DistinctWins(const services::GameResult& game) {
    // One bit per symbol id: a win on symbol 3 sets bit 3, and a second win on 3 finds it set. Ids
    // outside 0 to 63 have no bit and count as not distinct, which leads to the library.
    unsigned long long seen = 0;
    for (const services::SymbolWin& win : game.wins) {
        if (win.symbol < 0 || win.symbol >= 64 || (seen >> win.symbol & 1)) return false;
        seen |= 1ULL << win.symbol;
    }
    return true;
}

}  // namespace

std::string SpinMessages::SpinResult(const SettledSpin& spin) {
    const SpinOutcome& outcome = spin.outcome;
    // The whole spin is checked before a character is written, so a message comes entirely from
    // one path. The bet must be positive because the free games' rates are divided by it.
    bool plain = Plain(spin.userId) && SmallMoney(spin.paidCents) && SmallMoney(spin.balanceCents) &&
                 DistinctWins(outcome.paid) && spin.bet > 0;
    long long freeTotal = 0;
    for (std::size_t i = 0; i < outcome.freeGames.size(); ++i) {
        long long cents = i < spin.freeCents.size() ? spin.freeCents[i] : 0;
        // The total is summed even once plain is false, and is itself checked after the loop:
        // small wins can add up to a large one.
        freeTotal += cents;
        plain = plain && SmallMoney(cents) && DistinctWins(outcome.freeGames[i]);
    }
    if (!plain || !SmallMoney(freeTotal)) return LibrarySpinResult(spin);
    Writer w(512 + outcome.freeGames.size() * 160);
    w.Raw("{\"unique\":").Int(spin.spinId).Raw(",\"grid\":").Grid(outcome.paid.grid);
    w.Raw(",\"payout\":").Money(spin.paidCents).Raw(",\"totalFreePayout\":").Money(freeTotal);
    w.Raw(",\"freeGames\":").Int(static_cast<long long>(outcome.freeGames.size())).Raw(",\"freeGrids\":[");
    for (std::size_t i = 0; i < outcome.freeGames.size(); ++i) {
        const GameResult& game = outcome.freeGames[i];
        long long cents = i < spin.freeCents.size() ? spin.freeCents[i] : 0;
        if (i) w.Raw(",");
        // The rate is any double: the library's own printing keeps it exact.
        w.Raw("{\"unique\":").Int(static_cast<long long>(i + 1)).Raw(",\"grid\":").Grid(game.grid);
        // The division is the same as in FreeGridJson, so both forms print the same double.
        w.Raw(",\"payout\":").Money(cents).Raw(",\"rate\":").Raw(nlohmann::json(Amount(cents) / spin.bet).dump());
        w.Raw(",\"SymbolMatches\":").Matches(game).Raw(",\"multiplierNumbers\":").Ints(game.multiplierNumbers).Raw("}");
    }
    w.Raw("],\"injected\":false,\"usedPayoutAmount\":0.0,\"injectedAmount\":0.0,\"injectedRemain\":0.0,"
          "\"totalRemain\":0.0,\"remainSpinCount\":0,\"symbolMatches\":");
    w.Matches(outcome.paid).Raw(",\"userData\":{\"userId\":\"").Raw(spin.userId).Raw("\",\"amount\":");
    w.Money(spin.balanceCents).Raw("}}");
    return w.Take();
}

// Needs no way back to the library: only grids and multipliers are written, which are integers,
// and no text that might need escaping. Wins and payouts are not part of this record.
std::string SpinMessages::OutcomeRecord(const SpinOutcome& outcome) {
    Writer w(128 + outcome.freeGames.size() * 96);
    w.Raw("{\"grid\":").Grid(outcome.paid.grid).Raw(",\"freeGrids\":[");
    for (std::size_t i = 0; i < outcome.freeGames.size(); ++i) {
        if (i) w.Raw(",");
        w.Raw("{\"grid\":").Grid(outcome.freeGames[i].grid).Raw(",\"multiplierNumbers\":");
        w.Ints(outcome.freeGames[i].multiplierNumbers).Raw("}");
    }
    w.Raw("]}");
    return w.Take();
}

std::string SpinMessages::BalanceUpdate(const std::string& userId, long long balanceCents) {
    // The same two conditions as in SpinResult, for the same reasons: the user id goes in
    // unescaped and the amount through Money.
    if (!Plain(userId) || !SmallMoney(balanceCents)) return LibraryBalanceUpdate(userId, balanceCents);
    Writer w(64 + userId.size());
    w.Raw("{\"data\":{\"userId\":\"").Raw(userId).Raw("\",\"amount\":").Money(balanceCents).Raw("}}");
    return w.Take();
}

RequestParse SpinMessages::ParseRequest(std::string_view text) {
    // The client's own request, {"event":"spin","userId":"...","bet":N} (or without the user),
    // read straight; anything else, however close, by the library with its error messages.
    auto eat = [&text](std::string_view part) {
        if (!text.starts_with(part)) return false;
        text.remove_prefix(part.size());
        return true;
    };
    // Matching eats the front of text, so the full request is kept for the library.
    std::string_view whole = text;
    if (eat(R"({"event":"spin",)")) {
        SpinRequestFrame request;
        bool ok = true;
        if (eat(R"("userId":")")) {
            // The first quote ends the user id. If it was an escaped one, the piece before it ends
            // in a backslash, Plain refuses it and the library reads the request instead.
            std::size_t end = text.find('"');
            ok = end != std::string_view::npos && Plain(text.substr(0, end));
            if (ok) {
                request.userId = std::string(text.substr(0, end));
                text.remove_prefix(end + 1);
                ok = eat(",");
            }
        }
        if (ok && eat(R"("bet":)")) {
            int bet = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bet);
            // Digits only (no sign, no leading zero) and the object closes right after.
            bool digits = !text.empty() && text[0] >= '1' && text[0] <= '9';
            // The number must run right up to the closing brace: 10} is taken, while 10.5} leaves
            // .5} and goes to the library. So does a bet too large for an int, which from_chars
            // reports as an error. The digit test is needed because from_chars reads 007 as 7,
            // which JSON does not allow.
            if (error == std::errc() && digits && std::string_view(end, text.data() + text.size() - end) == "}") {
                request.bet = bet;
                return {request, {}};
            }
        }
    }
    return LibraryParseRequest(whole);
}

// Looks only at the beginning, without parsing. This works because Error sets status first and
// dump() puts no spaces between keys and values.
bool SpinMessages::IsError(std::string_view message) { return message.starts_with(R"({"status":"error")"); }

ordered_json SpinMessages::GridJson(const Grid& grid) {
    ordered_json reels = ordered_json::array();
    for (const auto& reel : grid) {
        reels.push_back(reel);
    }
    return reels;
}

// Accepts a grid only in the exact shape of the game: for 5 reels and 4 rows, five arrays of four
// ids. A wrong size or a bad cell gives no grid at all, never a partly filled one.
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
            // The range is tested as long long before the cell is narrowed to int, so a large
            // number cannot wrap into a valid id. The scatter and wild ids are accepted as long as
            // they lie within the game's symbols.
            if (!cell.is_number_integer() || cell.get<long long>() < 1 || cell.get<long long>() > game.SymbolCount()) {
                return std::nullopt;
            }
            grid[reel][row] = cell.get<int>();
        }
    }
    return grid;
}

// The library's form of OutcomeRecord, with the same keys in the same order; a change to one
// belongs in the other.
std::string SpinMessages::LibraryOutcomeRecord(const SpinOutcome& outcome) {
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
