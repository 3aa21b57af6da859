// What a value from outside looks like in the log: one line, escaped, bounded.
#include <gtest/gtest.h>

#include "engine/Log.h"

using engine::Log;

// The limit counts bytes of the value. A longer value is cut after its last whole character within
// the limit, and the note at the end gives the full length in bytes.
TEST(LogOutside, EscapesEveryLineBreakAndControlAndCapsOnACharacter) {
    struct Case {
        const char* name;
        std::string value;
        std::size_t limit;
        std::string logged;
    };
    // 12 bytes in all. A limit of 7 falls inside the third character, so the cut goes back to byte
    // 6 and keeps two characters.
    const std::string burmese = "\xe1\x80\x99\xe1\x80\xbc\xe1\x80\x94\xe1\x80\xba";  // four 3-byte characters
    // The NUL case passes its length, or the string would end at the NUL. Literals are split after
    // \x85 and \xa8 because a following b would be read as another hex digit.
    const Case cases[] = {
        {"plain text stays", "GET /api/v1/user/infos", 256, "GET /api/v1/user/infos"},
        {"Burmese and emoji stay", burmese + " \xf0\x9f\x8e\xb0", 256, burmese + " \xf0\x9f\x8e\xb0"},
        {"line feed", "x\n[ERROR] forged", 256, "x\\n[ERROR] forged"},
        {"carriage return and tab", "a\rb\tc", 256, "a\\rb\\tc"},
        {"terminal escape and NUL", std::string("\x1b[2J\0z", 6), 256, "\\x1b[2J\\x00z"},
        {"DEL", "a\x7f", 256, "a\\x7f"},
        {"C1 next line", "a\xc2\x85" "b", 256, "a\\u0085b"},
        {"Unicode line and paragraph separators", "a\xe2\x80\xa8" "b\xe2\x80\xa9", 256, "a\\u2028b\\u2029"},
        {"cut at the limit", std::string(300, 'a'), 256, std::string(256, 'a') + "...(300 bytes)"},
        {"cut never splits a character", burmese, 7, burmese.substr(0, 6) + "...(12 bytes)"},
        {"a value at the limit is whole", std::string(256, 'b'), 256, std::string(256, 'b')},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::Outside(c.value, c.limit), c.logged) << c.name;
}
