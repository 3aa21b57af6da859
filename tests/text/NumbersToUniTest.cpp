/*
 * Runs a table of inputs through NumbersToUni::ConvertUnicodeToText, which turns a backslash, a
 * lower-case u and four hex digits into that code point in UTF-8 and leaves malformed escapes as
 * they stand. Raw literals hold an escape as six plain characters, while ordinary literals hold
 * the character itself, so the two look alike but are different input.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/NumbersToUni.h"

namespace {

struct DecodeCase {
    const char* name;
    std::string in;
    std::string out;
};

class NumbersToUniDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(NumbersToUniDecode, Converts) {
    EXPECT_EQ(NumbersToUni::ConvertUnicodeToText(GetParam().in), GetParam().out);
}

// Decoding is one pass from left to right, so a backslash that comes out of an escape never starts
// another. A surrogate pair joins: D83C gives 3C and DFB0 gives 3B0, and 10000 + 3C * 400 + 3B0 is
// 1F3B0, all in hex. An unpaired surrogate or a NUL becomes U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Escapes, NumbersToUniDecode,
    ::testing::Values(
        DecodeCase{"OneEscape", R"(\u1000)", "\u1000"},
        DecodeCase{"LowerHexDigit", R"(\u100a)", "\u100A"},
        DecodeCase{"UpperHexDigit", R"(\u100A)", "\u100A"},
        DecodeCase{"AsciiEscape", R"(\u0041BC)", "ABC"},
        DecodeCase{"TwoByteCode", R"(\u00e9)", "\u00e9"},
        DecodeCase{"MixedWithText", R"(News: \u1019\u1004\u103a ok)", "News: \u1019\u1004\u103a ok"},
        DecodeCase{"FifthHexDigitStaysText", R"(\u10000)", "\u1000" "0"},
        DecodeCase{"NoEscapes", "Plain text 123", "Plain text 123"},
        DecodeCase{"Empty", "", ""},
        DecodeCase{"UpperCaseUStays", R"(\U1000)", R"(\U1000)"},
        DecodeCase{"ThreeDigitsStay", R"(\u100)", R"(\u100)"},
        DecodeCase{"ThreeDigitsThenSpaceStay", R"(\u100 x)", R"(\u100 x)"},
        DecodeCase{"NonHexDigitStays", R"(\u10g0)", R"(\u10g0)"},
        DecodeCase{"LoneBackslashStays", R"(a\b\)", R"(a\b\)"},
        DecodeCase{"DoubledBackslashKeepsFirst", R"(\\u1000)", "\\\u1000"},
        DecodeCase{"MalformedThenGood", R"(\u12\u1000)", "\\u12\u1000"},
        DecodeCase{"DecodedBackslashIsNotRescanned", R"(\u005cu1000)", R"(\u1000)"},
        DecodeCase{"SurrogatePairJoins", R"(\ud83c\udfb0)", "\U0001F3B0"},
        DecodeCase{"LoneHighSurrogate", R"(\uD800x)", "\uFFFDx"},
        DecodeCase{"HighThenNonSurrogate", R"(\uD800\u1000)", "\uFFFD\u1000"},
        DecodeCase{"LoneLowSurrogate", R"(\uDC00)", "\uFFFD"},
        DecodeCase{"NulIsReplaced", R"(a\u0000b)", "a\uFFFDb"},
        DecodeCase{"AlreadyUtf8PassesThrough", "\u1019\u103c", "\u1019\u103c"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
