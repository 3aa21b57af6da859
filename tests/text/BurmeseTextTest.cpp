/*
 * Checks that Burmese text is converted to Zawgyi order and code points, that other text passes
 * through unchanged, and that a converter that cannot be created still returns readable text. The
 * table goes through the static DisplayForm, while the failure case builds its own BurmeseText
 * with an unknown transform name. Captured log lines show how often each path reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "text/BurmeseText.h"

namespace {

struct DisplayCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::string in;
    std::string out;
};

class BurmeseDisplayForm : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(BurmeseDisplayForm, Converts) {
    EXPECT_EQ(BurmeseText::DisplayForm(GetParam().in), GetParam().out);
}

// "Myanmar" in Unicode and in Zawgyi: the medial ra moves before its consonant as U+103B and
// the asat becomes U+1039.
INSTANTIATE_TEST_SUITE_P(
    Texts, BurmeseDisplayForm,
    ::testing::Values(
        DisplayCase{"UnicodeBurmese", "\u1019\u103c\u1014\u103a\u1019\u102c", "\u103b\u1019\u1014\u1039\u1019\u102c"},
        DisplayCase{"EscapedBurmese", R"(\u1019\u103c\u1014\u103a\u1019\u102c)", "\u103b\u1019\u1014\u1039\u1019\u102c"},
        DisplayCase{"LatinUnchanged", "Total Win 1024", "Total Win 1024"},
        DisplayCase{"MalformedEscapeUnchanged", R"(\U1019 \u10)", R"(\U1019 \u10)"},
        DisplayCase{"BurmeseWithDigitsAndPictograph", "\u1019\u103c\u1014\u103a\u1019\u102c 88 \U0001F3B0",
                    "\u103b\u1019\u1014\u1039\u1019\u102c 88 \U0001F3B0"},
        DisplayCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BurmeseText, SharedConverterIsReusedWithoutLogging) {
    engine::LogCapture log;
    std::string first = BurmeseText::DisplayForm("\u1000\u103a");
    EXPECT_EQ(BurmeseText::DisplayForm("\u1000\u103a"), first);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST(BurmeseText, MissingConverterLogsOnceAndKeepsDecodedText) {
    engine::LogCapture log;
    BurmeseText converter("xx-NoSuchTransform");
    EXPECT_FALSE(converter.Available());
    // Escapes are decoded even without a converter, but U+103C stays behind U+1019 instead of
    // moving in front as U+103B.
    EXPECT_EQ(converter.Convert(R"(\u1019\u103c ok)"), "\u1019\u103c ok");
    EXPECT_EQ(converter.Convert("\u1019"), "\u1019");
    // Two conversions have run by now, yet only one line is allowed. The assert also guards the
    // index below.
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

}  // namespace
