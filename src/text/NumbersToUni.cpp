/*
 * Scans a string once from left to right and copies it byte by byte, swapping each well-formed
 * backslash-u escape for the UTF-8 bytes of its character. Two neighbouring escapes that form a
 * surrogate pair are joined before encoding, and codes that cannot stand alone are replaced.
 */
#include "text/NumbersToUni.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;
constexpr std::size_t escapeLength = 6;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code of the escape starting at `at`, when there is a well-formed one.
std::optional<char32_t> EscapeAt(const std::string& text, std::size_t at) {
    // The length test comes first, so the indexing after it stays in range even for an escape cut
    // off at the end of the text.
    if (at + escapeLength > text.size() || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
    char32_t code = 0;
    for (std::size_t i = at + 2; i < at + escapeLength; ++i) {
        int digit = HexValue(text[i]);
        if (digit < 0) return std::nullopt;
        code = code * 16 + static_cast<char32_t>(digit);
    }
    return code;
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Example: U+1019 takes the three-byte branch and gives E1 80 99.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string NumbersToUni::ConvertUnicodeToText(std::string unicodeString) {
    // Text without an escape is returned as it came, with no second buffer.
    if (unicodeString.find("\\u") == std::string::npos) return unicodeString;
    const std::string& in = unicodeString;
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        std::optional<char32_t> code = EscapeAt(in, i);
        if (!code) {
            // A failed match consumes one byte only, so a valid escape starting right after a
            // stray backslash is still found.
            out += in[i++];
            continue;
        }
        i += escapeLength;
        char32_t c = *code;
        if (IsHighSurrogate(c)) {
            std::optional<char32_t> low = EscapeAt(in, i);
            if (low && IsLowSurrogate(*low)) {
                i += escapeLength;
                // Example: D83D then DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (*low - 0xDC00));
                continue;
            }
            // Just the high half has been consumed here; the escape after it is decoded on its own
            // in the next round.
            c = replacementCharacter;
        } else if (IsLowSurrogate(c) || c == 0) {
            c = replacementCharacter;
        }
        AppendUtf8(out, c);
    }
    return out;
}
