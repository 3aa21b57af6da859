#pragma once
// Decodes the "\uXXXX" escapes that Burmese texts arrive with (backend announcements, the
// client's own tables) into UTF-8, before the Zawgyi conversion.
#include <string>

class NumbersToUni {
public:
    // Replaces, left to right and without overlap, every backslash + "u" + four hex digits
    // (either case) by that character. Anything else, malformed escapes included, is kept.
    // A high/low surrogate escape pair becomes its one supplementary character; a lone
    // surrogate half or U+0000 becomes U+FFFD, so the result is always valid UTF-8 and never
    // cuts a label short at an embedded NUL.
    static std::string ConvertUnicodeToText(std::string unicodeString);
};
