#include "services/game/Paytable.h"

#include <array>

#include "services/game/SlotTypes.h"

namespace services {
namespace {

// Rates for n = 3, 4, 5 and the step per symbol beyond five (up to 20).
struct GroupRow {
    double three, four, five, step;
};

constexpr std::array<GroupRow, 6> kGroups{{
    {0.0625, 0.125, 0.75, 0.25},   // 10 and 9
    {0.0625, 0.25, 0.75, 0.25},    // Q and J
    {0.125, 0.625, 1.0, 0.25},     // A and K
    {0.25, 1.0, 1.5, 0.5},         // deer and zebra
    {0.625, 1.25, 1.875, 0.5},     // elephant and lion
    {0.625, 1.25, 3.125, 1.0},     // Torvan
}};

constexpr int kMaxCells = kReels * kRows;

int GroupOf(int symbol) { return symbol == kTorvan ? 5 : (symbol - 1) / 2; }

}  // namespace

double Paytable::GroupRate(int symbol, int n) {
    if (symbol < kFirstSymbol || symbol > kTorvan || n < 3 || n > kMaxCells) {
        return 0;
    }
    const GroupRow& row = kGroups[static_cast<std::size_t>(GroupOf(symbol))];
    if (n == 3) return row.three;
    if (n == 4) return row.four;
    return row.five + row.step * (n - 5);
}

int Paytable::ReelFactor(int reels) {
    if (reels == 4) return 2;
    if (reels == 5) return 3;
    return 1;
}

ScatterAward Paytable::ForScatters(int scatters) {
    if (scatters >= 5) return {20, 20.0};
    if (scatters == 4) return {15, 10.0};
    if (scatters == 3) return {8, 2.0};
    return {};
}

}  // namespace services
