#pragma once
// ASCII letter case for protocol text: URL schemes, header names, JSON keys. Never for what
// a user reads (Burmese and other letters pass unchanged).
#include <string>
#include <string_view>

namespace engine {

char ToLowerAscii(char c);
std::string ToLowerAscii(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// The scheme of a URL as RFC 3986 spells it (a letter, then letters, digits, "+", "-" or
// "."), lower-cased, before the first ":"; empty when there is none.
std::string UrlScheme(std::string_view url);

}  // namespace engine
