#pragma once
// Amounts typed by the player: a whole decimal number within the 32-bit signed range, with
// an optional leading sign and blanks around it ("  +5000 " reads 5000; "12a", "", "1.5" and
// "99999999999" read nothing).
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::int32_t> WholeAmount(std::string_view text);
