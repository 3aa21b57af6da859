/*
 * Reads an amount by trimming blanks, taking one optional sign, parsing the digits and checking
 * the range; a failed step yields nullopt, never a partial number.
 */
#include "app/wallet/WholeAmount.h"

#include <charconv>

namespace {
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::optional<std::int32_t> WholeAmount(std::string_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Demands a digit because from_chars accepts a minus itself: "--5" would otherwise come out as
    // 5.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    // Read as 64 bits so that -2147483648 fits before the sign is applied.
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects leftovers such as the "a" in "12a", and digits too many for 64 bits.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}
