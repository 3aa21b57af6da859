/*
 * Works out payout rates from the counts held in the fields and plays a free-game series into the
 * log. The Calculate methods each pass a symbol group to Rate, which overwrites payoutRate and
 * TotalpayoutRate. Scatter takes the rate from the scatter award if there is one, and FreeGames
 * multiplies whatever total is then in place.
 */
#include "app/paytable/PayoutRates.h"

#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "rules/SlotRates.h"

namespace {

// A float as a player reads it: 0.0625, 2, 4.125.
std::string Plain(float value) {
    char buf[32];
    // Seven significant digits hide the noise of widening to double: 0.1f prints as 0.1, not
    // 0.10000000149.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

}  // namespace

void PayoutRates::Start() {
    Calculate10And9();
    engine::Log::Info("Total payout rate: " + Plain(TotalpayoutRate));
}

void PayoutRates::Rate(int group) {
    payoutRate = static_cast<float>(rules::GroupRate(static_cast<rules::SymbolGroup>(group), Symbols));
    // A group rate of 0.5 and a reel factor of 4 would give a total of 2; payoutRate keeps the
    // 0.5.
    TotalpayoutRate = payoutRate * static_cast<float>(rules::ReelFactor(rows));
}

void PayoutRates::Calculate10And9() { Rate(static_cast<int>(rules::SymbolGroup::TenAndNine)); }
void PayoutRates::CalculateQAndJ() { Rate(static_cast<int>(rules::SymbolGroup::QAndJ)); }
void PayoutRates::CalculateAAndK() { Rate(static_cast<int>(rules::SymbolGroup::AAndK)); }
void PayoutRates::CalculateDeerAndZebra() { Rate(static_cast<int>(rules::SymbolGroup::DeerAndZebra)); }
void PayoutRates::CalculateElephantAndLion() { Rate(static_cast<int>(rules::SymbolGroup::ElephantAndLion)); }
void PayoutRates::CalculateTorvan() { Rate(static_cast<int>(rules::SymbolGroup::Torvan)); }

void PayoutRates::Scatter() {
    rules::ScatterAward award = rules::ScatterAwardFor(scatter);
    if (award.freeGames > 0) {
        freegames = award.freeGames;
        payoutRate = static_cast<float>(award.rate);
        // The scatter award counts as it is, without the reel factor that Rate applies.
        TotalpayoutRate = payoutRate;
        StartRoutine(FreeGames());
        return;
    }
    TotalpayoutRate = payoutRate;
    if (freegames >= 1) StartRoutine(FreeGames());
}

engine::Task PayoutRates::FreeGames() {
    // The count and the total are read again in each round, so a change made during the one-second
    // waits affects the rounds still to come.
    for (int i = 0; i < freegames; ++i) {
        engine::Log::Info("Free game " + std::to_string(i + 1));
        wildMultiplier = gameObject()->engine().random().Range(1, 6);
        // The multiplier goes into the logged figure only: a total of 2.5 with x3 logs 7.5 and
        // stays 2.5.
        engine::Log::Info("Wild Multiplier: x" + std::to_string(wildMultiplier) +
                          ", Final Payout: " + Plain(TotalpayoutRate * static_cast<float>(wildMultiplier)));
        co_await engine::WaitForSeconds(1.0);
    }
}
