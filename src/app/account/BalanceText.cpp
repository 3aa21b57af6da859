#include "app/account/BalanceText.h"

#include <array>
#include <charconv>
#include <cmath>

std::string BalanceText(double amount) {
    if (!std::isfinite(amount)) return "0";
    if (amount == 0) return "0";  // also -0
    // Shortest text that reads back as the same double, in fixed notation (never 1e+06).
    std::array<char, 400> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), amount, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer.data(), end);
}
