#include "app/slot/SlotUi.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace slotui {

int WholeUnits(float amount) {
    if (std::isnan(amount)) return 0;
    double whole = std::trunc(static_cast<double>(amount));
    if (whole >= INT_MAX) return INT_MAX;
    if (whole <= INT_MIN) return INT_MIN;
    return static_cast<int>(whole);
}

std::string FloorText(double value) {
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(std::floor(value)));
}

namespace {

// Whole and half amounts (most payouts, rates and balances), written without the general
// float formatting. Below 2^22 every such value has exactly these digits as its shortest form.
bool HalfStepText(float value, std::string& text) {
    double twice = static_cast<double>(value) * 2;
    if (value == 0 || std::fabs(value) >= 4194304.0f || std::trunc(twice) != twice) return false;
    long long halves = std::llabs(static_cast<long long>(twice));
    char buffer[32];
    char* end = buffer;
    if (value < 0) *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, halves / 2).ptr;
    if (halves % 2) {
        *end++ = '.';
        *end++ = '5';
    }
    text.assign(buffer, end);
    return true;
}

}  // namespace

std::string FloatText(float value) {
    if (std::string text; HalfStepText(value, text)) return text;
    char buffer[64];
    // Plain digits for amounts ("100000", "12.5"); exponents only for extreme values.
    float magnitude = std::fabs(value);
    bool plain = magnitude == 0 || (magnitude >= 1e-5f && magnitude < 1e15f);
    auto [end, ec] = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                           : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace slotui
