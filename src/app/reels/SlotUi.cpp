#include "app/reels/SlotUi.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace slotui {

std::int64_t WholeUnits(double amount) {
    if (std::isnan(amount)) return 0;
    double whole = std::trunc(amount);
    // Beyond the range the cast is undefined (x86-64 and ARM give different answers).
    if (whole >= 9.2e18) return INT64_MAX;
    if (whole <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(whole);
}

std::int32_t WholeUnits32(double amount) {
    std::int64_t whole = WholeUnits(amount);
    if (whole >= INT32_MAX) return INT32_MAX;
    if (whole <= INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(whole);
}

std::string FloorText(double value) {
    if (!std::isfinite(value)) return "0";
    // Beyond what long long holds the cast is undefined; such amounts are kept at its ends.
    double floored = std::floor(value);
    if (floored >= 9.2e18) return std::to_string(LLONG_MAX);
    if (floored <= -9.2e18) return std::to_string(LLONG_MIN);
    return std::to_string(static_cast<long long>(floored));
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

std::string AmountText(double value) {
    char buffer[400];
    double magnitude = std::fabs(value);
    bool plain = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
    auto [end, ec] = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                           : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

engine::Task HideAfter(engine::Ref object, double seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (engine::GameObject* o = object.get()) o->SetActive(false);
}

}  // namespace slotui
