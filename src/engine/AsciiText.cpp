/*
 * Compares and folds text by ASCII letters alone, independent of the locale. The single-character
 * fold is the base: the string fold, the comparison and the prefix test build on it, and UrlScheme
 * uses it for its result.
 */
#include "engine/AsciiText.h"

namespace engine {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Bytes outside A to Z come back as they are, so UTF-8 sequences stay whole.
char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLowerAscii(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Also keeps b[i] in range below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    return true;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::string UrlScheme(std::string_view url) {
    std::size_t colon = url.find(':');
    // The test for colon 0 comes before url[0] is looked at; "/a:b" ends here because it starts
    // with no letter.
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(url[0])) return {};
    for (std::size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return ToLowerAscii(url.substr(0, colon));
}

}  // namespace engine
