/*
 * Checks how text is cut into lines and how UTF-8 is decoded. The line breaker takes its measuring
 * function as an argument, so a fixed width per codepoint lets each expected break be counted by
 * hand. That measure steps through the same decoder the second test checks directly.
 */
#include "platform/sdl/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/sdl/FontSet.h"

namespace {

// Ten units per character.
int Width(const std::string& s) {
    int n = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        // Moves i past the codepoint it reads, which is what ends the loop. A three-byte Burmese
        // letter counts 10, not 30.
        platform::NextCodepoint(s, i);
        n += 10;
    }
    return n;
}

}  // namespace

TEST(TextLayout, BreaksLines) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string text;
        int width;
        Lines lines;
    };
    // Width 0 turns wrapping off and leaves just the newlines. At 60, hello (50) fits but hello
    // world (110) does not.
    const std::vector<Case> cases = {
        {"hello world", 60, {"hello", "world"}},
        {"hello world", 110, {"hello world"}},
        {"a b c", 0, {"a b c"}},
        {"one\ntwo\r\nthree", 0, {"one", "two", "three"}},
        {"one two\nthree", 50, {"one", "two", "three"}},
        {"ab   cd", 20, {"ab", "cd"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"", 100, {""}},
        // Burmese: a mark stays with its consonant; Zawgyi's e-vowel stays before its consonant.
        {"\xe1\x80\x80\xe1\x80\xac\xe1\x80\x81", 20, {"\xe1\x80\x80\xe1\x80\xac", "\xe1\x80\x81"}},
        {"\xe1\x80\xb1\xe1\x80\x80\xe1\x80\xb1\xe1\x80\x80", 10, {"\xe1\x80\xb1\xe1\x80\x80", "\xe1\x80\xb1\xe1\x80\x80"}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::TextLayout::Lines(c.text, c.width, Width), c.lines) << c.text;
}

TEST(TextLayout, DecodesUtf8AndSurvivesBrokenBytes) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> codepoints;
    };
    // A broken byte yields U+FFFD and is stepped over alone, so the cut-off pair gives two. The
    // last literal is split because b is a hex digit and would join the escape.
    for (const auto& c : {Case{"a\xe1\x80\x99", {'a', 0x1019}}, Case{"\xf0\x9f\x8e\xb0", {0x1F3B0}},
                          Case{"\xe1\x80", {0xFFFD, 0xFFFD}}, Case{"\xff" "b", {0xFFFD, 'b'}}}) {
        std::vector<char32_t> got;
        std::size_t i = 0;
        while (i < c.bytes.size()) got.push_back(platform::NextCodepoint(c.bytes, i));
        EXPECT_EQ(got, c.codepoints);
    }
}
