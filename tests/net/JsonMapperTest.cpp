/*
 * Pins down how JsonMapper turns JSON text into records and back, using one wide record that mixes
 * numbers, text, dates, lists, optionals, maps and nested records. Two tables drive the reading
 * side: texts that must be taken, each with a check on the filled record, and texts that must be
 * refused, each with a fragment of the expected reason. The remaining tests write records to exact
 * text, read a written one back and read an object into a raw map. Each test builds its own
 * records, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "net/json/JsonMapper.h"

namespace {

using net::json::JsonMapper;

// Serves below as an optional, a map value and a list element, so the failing table can ask for
// paths through a list and a map into the same member.
struct Inner {
    std::int32_t count = 0;
    std::string label;
    NET_JSON_FIELDS(count, label)
};

// The initialisers matter: a text that omits a member must leave it at a known value, and
// AbsentMembersUnset checks count and flag against them.
struct Sample {
    std::string name;
    std::int32_t count = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double amount = 0;
    bool flag = false;
    net::json::DateTime at;
    net::json::Any extra;
    std::vector<std::int32_t> list;
    std::vector<std::vector<std::int32_t>> nested;
    std::optional<std::int32_t> maybe;
    std::optional<Inner> inner;
    std::map<std::string, Inner> byKey;
    std::vector<Inner> inners;
    // The order of names here is the order Write puts them out. DeclaredOrderCompactWithNull
    // compares the full text, so adding or moving a member means changing that text too.
    NET_JSON_FIELDS(name, count, big, ratio, amount, flag, at, extra, list, nested, maybe, inner, byKey, inners)
};

// One text that must be read. The name ends up in the test's own name, so it has to be unique
// within the table and made of letters, digits or underscores, as GoogleTest demands.
struct ReadCase {
    const char* name;
    std::string json;
    std::function<void(const Sample&)> check;
};

// GoogleTest finds this overload through the argument's namespace and prints the JSON when a case
// fails; without it the report would show the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.json; }

class JsonRead : public ::testing::TestWithParam<ReadCase> {};

// The read is asserted, not just expected, so a case's check never runs on a record whose read was
// refused.
TEST_P(JsonRead, Reads) {
    Sample s;
    std::string reason;
    ASSERT_TRUE(JsonMapper::Read(GetParam().json, s, reason)) << reason;
    GetParam().check(s);
}

INSTANTIATE_TEST_SUITE_P(
    Mapping, JsonRead,
    ::testing::Values(
        ReadCase{"KeysIgnoreLetterCase", R"({"NAME":"a","Count":3,"BIG":4,"byKEY":{"k":{"COUNT":1}}})",
                 [](const Sample& s) {
                     // Letter case is ignored at both levels: NAME and BIG in the outer record,
                     // COUNT in the record under "k". The "k" itself is a map key and is looked up
                     // as it was sent.
                     EXPECT_EQ(s.name, "a");
                     EXPECT_EQ(s.count, 3);
                     EXPECT_EQ(s.big, 4);
                     EXPECT_EQ(s.byKey.at("k").count, 1);
                 }},
        ReadCase{"UnknownKeysIgnored", R"({"name":"a","nobody":{"deep":[1,{"x":null}]},"other":null})",
                 [](const Sample& s) { EXPECT_EQ(s.name, "a"); }},
        ReadCase{"AbsentMembersUnset", "{}",
                 [](const Sample& s) {
                     // An object without keys is a successful read, so what is seen here are the
                     // values a fresh Sample starts with.
                     EXPECT_EQ(s.name, "");
                     EXPECT_EQ(s.count, 0);
                     EXPECT_FALSE(s.flag);
                     EXPECT_TRUE(s.list.empty());
                     EXPECT_FALSE(s.maybe.has_value());
                     EXPECT_FALSE(s.inner.has_value());
                     EXPECT_TRUE(s.extra.value.is_null());
                 }},
        ReadCase{"NullWhereAllowed", R"({"name":null,"list":null,"maybe":null,"inner":null,"byKey":null,"extra":null})",
                 [](const Sample& s) {
                     // Null empties text and lists and leaves optionals unset. Plain numbers,
                     // booleans and dates refuse it, as the first rows of the failing table show.
                     EXPECT_EQ(s.name, "");
                     EXPECT_TRUE(s.list.empty());
                     EXPECT_FALSE(s.maybe.has_value());
                     EXPECT_FALSE(s.inner.has_value());
                 }},
        ReadCase{"PresentOptionalIsSet", R"({"maybe":0,"inner":{}})",
                 [](const Sample& s) {
                     // Zero and {} are values, not absence. Comparing the optional with 0 also
                     // fails when it is unset, so one line checks both presence and value.
                     EXPECT_EQ(s.maybe, 0);
                     EXPECT_TRUE(s.inner.has_value());
                 }},
        ReadCase{"Int32Limits", R"({"count":-2147483648,"maybe":2147483647})",
                 [](const Sample& s) {
                     // Both ends of the range must pass; the failing table holds the neighbours,
                     // 2147483648 and -2147483649.
                     EXPECT_EQ(s.count, INT32_MIN);
                     EXPECT_EQ(s.maybe, INT32_MAX);
                 }},
        ReadCase{"Int64BeyondDoublePrecision", R"({"big":9007199254740993})",
                 [](const Sample& s) { EXPECT_EQ(s.big, 9007199254740993LL); }},
        ReadCase{"Int64Limits", R"({"big":9223372036854775807})",
                 [](const Sample& s) { EXPECT_EQ(s.big, INT64_MAX); }},
        ReadCase{"WholeNumberWrittenWithPoint", R"({"count":5.0,"big":1e3})",
                 [](const Sample& s) {
                     // A point or an exponent is accepted as long as the value is whole: 5.0 gives
                     // 5 and 1e3 gives 1000, while 2.5 is refused in the failing table.
                     EXPECT_EQ(s.count, 5);
                     EXPECT_EQ(s.big, 1000);
                 }},
        ReadCase{"NumericTextForNumbers", R"({"count":"42","amount":"1.25","ratio":"-2"})",
                 [](const Sample& s) {
                     // Text is taken for a number when all of it is numeric; "12a" and "" are
                     // refused in the failing table.
                     EXPECT_EQ(s.count, 42);
                     EXPECT_DOUBLE_EQ(s.amount, 1.25);
                     EXPECT_FLOAT_EQ(s.ratio, -2.0f);
                 }},
        ReadCase{"BigAmountIntoDouble", R"({"amount":12345678901234567890})",
                 [](const Sample& s) { EXPECT_DOUBLE_EQ(s.amount, 12345678901234567890.0); }},
        ReadCase{"NumberIntoString", R"({"name":22})", [](const Sample& s) { EXPECT_EQ(s.name, "22"); }},
        ReadCase{"BooleanText", R"({"flag":"True"})", [](const Sample& s) { EXPECT_TRUE(s.flag); }},
        ReadCase{"AnyTakesAnything", R"({"extra":{"a":[1,2]}})",
                 [](const Sample& s) { EXPECT_EQ(s.extra.value["a"][1], 2); }},
        ReadCase{"NestedLists", R"({"nested":[[1,2],[],[3]],"inners":[{"count":1},{"label":"b"}]})",
                 [](const Sample& s) {
                     // The empty middle list must keep its place, or [3] would move up to index 1.
                     // The extra parentheses stop the macro from splitting its arguments at the
                     // commas inside the braces.
                     EXPECT_EQ(s.nested, (std::vector<std::vector<std::int32_t>>{{1, 2}, {}, {3}}));
                     // An assertion here leaves the lambda alone, which is enough to keep the
                     // indexing below within bounds.
                     ASSERT_EQ(s.inners.size(), 2u);
                     EXPECT_EQ(s.inners[0].count, 1);
                     EXPECT_EQ(s.inners[1].label, "b");
                 }},
        ReadCase{"UnicodeText", R"({"name":"\u1019\u103c \\u1000"})",
                 [](const Sample& s) { EXPECT_EQ(s.name, "\u1019\u103c \\u1000"); }},
        ReadCase{"DateTimeWithoutZone", R"({"at":"2025-03-05T14:07:09"})",
                 [](const Sample& s) {
                     // The display form puts a space where the text has T. No zone was sent, so
                     // the offset stays unset instead of becoming zero.
                     EXPECT_EQ(s.at.ToDisplayText(), "2025-03-05 14:07:09");
                     EXPECT_FALSE(s.at.offsetMinutes.has_value());
                 }},
        ReadCase{"DateTimeWithFractionAndOffset", R"({"at":"2024-02-29T23:59:59.1234567+06:30"})",
                 [](const Sample& s) {
                     // The display form drops the fraction and the offset and does not shift the
                     // clock: 23:59:59 at +06:30 is still shown as 23:59:59.
                     EXPECT_EQ(s.at.ToDisplayText(), "2024-02-29 23:59:59");
                     // Seven digits of fraction are scaled to nine: .1234567 is 123456700
                     // nanoseconds.
                     EXPECT_EQ(s.at.nanosecond, 123456700);
                     // 6 * 60 + 30 = 390 minutes.
                     EXPECT_EQ(s.at.offsetMinutes, 390);
                 }},
        ReadCase{"DateTimeUtcAndDateOnly", R"({"at":"2025-01-02"})",
                 [](const Sample& s) { EXPECT_EQ(s.at.ToDisplayText(), "2025-01-02 00:00:00"); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailCase {
    const char* name;
    std::string json;
    // Matched as a substring. The quotes in rows such as "'count'" therefore pin the whole path,
    // since 'inners[1].count' has no quote directly before count.
    std::string reasonHas;  // the path or problem the reason must name
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.json; }

class JsonReadFails : public ::testing::TestWithParam<FailCase> {};

TEST_P(JsonReadFails, FailsWholeReadWithReason) {
    Sample s;
    // A value set beforehand shows whether a refused text wrote anything. NullForInt sends a good
    // name "x" ahead of its bad count, so filling members one by one would leave "x" here.
    s.name = "kept";
    std::string reason;
    EXPECT_FALSE(JsonMapper::Read(GetParam().json, s, reason));
    EXPECT_NE(reason.find(GetParam().reasonHas), std::string::npos) << reason;
    EXPECT_EQ(s.name, "kept") << "a failed read leaves the record as it was";
}

// Paths join keys with dots and put list positions, counted from zero, in brackets: [[1],[2,"x"]]
// fails at 'nested[1][1]', and a map key is a step of its own, as in 'byKey.7.count'. Number rows
// sit just outside a range or far beyond it: 1e300 fits a double but not a float. 2025 has no 29
// February, whereas the reading table takes that day in 2024.
INSTANTIATE_TEST_SUITE_P(
    Mapping, JsonReadFails,
    ::testing::Values(FailCase{"NullForInt", R"({"name":"x","count":null})", "'count'"},
                      FailCase{"NullForDouble", R"({"amount":null})", "'amount'"},
                      FailCase{"NullForBool", R"({"flag":null})", "'flag'"},
                      FailCase{"NullForDateTime", R"({"at":null})", "'at'"},
                      FailCase{"NullInsideIntList", R"({"list":[1,null]})", "'list[1]'"},
                      FailCase{"NonNumericText", R"({"count":"12a"})", "not a number"},
                      FailCase{"EmptyTextForNumber", R"({"amount":""})", "not a number"},
                      FailCase{"FractionForInt", R"({"count":2.5})", "not a whole number"},
                      FailCase{"FractionForInt64", R"({"big":0.5})", "'big'"},
                      FailCase{"Int32Overflow", R"({"count":2147483648})", "does not fit int32"},
                      FailCase{"Int32Underflow", R"({"count":-2147483649})", "does not fit int32"},
                      FailCase{"Int32OverflowAsText", R"({"count":"3000000000"})", "does not fit int32"},
                      FailCase{"Int64Overflow", R"({"big":9223372036854775808})", "does not fit int64"},
                      FailCase{"FloatOverflow", R"({"ratio":1e300})", "does not fit float"},
                      FailCase{"MalformedDateTime", R"({"at":"05/03/2025"})", "ISO 8601"},
                      FailCase{"MonthOutOfRange", R"({"at":"2025-13-01T00:00:00"})", "ISO 8601"},
                      FailCase{"NoLeapDay", R"({"at":"2025-02-29T00:00:00"})", "ISO 8601"},
                      FailCase{"HourOutOfRange", R"({"at":"2025-02-01T24:00:00"})", "ISO 8601"},
                      FailCase{"TrailingGarbageInDate", R"({"at":"2025-02-01T10:00:00Zjunk"})", "ISO 8601"},
                      FailCase{"NumberForDateTime", R"({"at":20250101})", "'at'"},
                      FailCase{"BooleanTextOnly", R"({"flag":"yes"})", "not a boolean"},
                      FailCase{"ObjectForString", R"({"name":{}})", "expected a string"},
                      FailCase{"TextForList", R"({"list":"1,2"})", "expected a list"},
                      FailCase{"NumberForRecord", R"({"inner":3})", "expected an object"},
                      FailCase{"DeepPath", R"({"inners":[{},{"count":"x"}]})", "'inners[1].count'"},
                      FailCase{"NestedListElement", R"({"nested":[[1],[2,"x"]]})", "'nested[1][1]'"},
                      FailCase{"MapValue", R"({"byKey":{"7":{"count":true}}})", "'byKey.7.count'"},
                      FailCase{"NotJson", R"({"name":)", "parse"},
                      FailCase{"TopLevelList", R"([{"name":"a"}])", "expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonWrite, DeclaredOrderCompactWithNull) {
    Sample s;
    s.name = "n\"q";
    s.count = -1;
    // 2^53 + 1, the first whole number a double cannot hold. Passing through a double would write
    // it as 9007199254740992.
    s.big = 9007199254740993LL;
    // As a double, 0.1f is about 0.10000000149, so the expected "0.1" holds only if a float is
    // written with a float's own shortest digits.
    s.ratio = 0.1f;
    s.amount = 2.5;
    s.flag = true;
    s.at = *net::json::DateTime::Parse("2025-03-05T14:07:09");
    s.list = {1, 2};
    s.inner = Inner{3, "z"};
    // Inserted as b, then a, but std::map sorts its keys, so "a" is written first. The default
    // Inner is still written with both members.
    s.byKey = {{"b", Inner{}}, {"a", Inner{1, ""}}};
    // Unset optionals and an empty Any appear as null instead of being left out, and empty lists
    // as []. The adjacent raw strings join into one line without spaces.
    EXPECT_EQ(JsonMapper::Write(s),
              R"({"name":"n\"q","count":-1,"big":9007199254740993,"ratio":0.1,"amount":2.5,"flag":true,)"
              R"("at":"2025-03-05T14:07:09","extra":null,"list":[1,2],"nested":[],"maybe":null,)"
              R"("inner":{"count":3,"label":"z"},"byKey":{"a":{"count":1,"label":""},"b":{"count":0,"label":""}},)"
              R"("inners":[]})");
}

TEST(JsonWrite, ReadsBackWhatItWrote) {
    Sample s;
    s.name = "\u1019 ok";
    s.at = *net::json::DateTime::Parse("2024-02-29T23:59:59.25-05:00");
    s.nested = {{1}, {2, 3}};
    // Zero instead of unset, so that mixing up the two on either the write or the read would show.
    s.maybe = 0;
    s.extra.value = nlohmann::json::parse(R"({"k":[true]})");
    Sample back;
    std::string reason;
    ASSERT_TRUE(JsonMapper::Read(JsonMapper::Write(s), back, reason)) << reason;
    EXPECT_EQ(back.name, s.name);
    EXPECT_EQ(back.at, s.at);
    // The fraction comes back as .25, not padded to nine digits, and the time keeps its -05:00
    // instead of being turned into UTC.
    EXPECT_EQ(back.at.ToIso(), "2024-02-29T23:59:59.25-05:00");
    EXPECT_EQ(back.nested, s.nested);
    EXPECT_EQ(back.maybe, 0);
    EXPECT_EQ(back.extra, s.extra);
}

TEST(JsonWrite, BrokenUtf8IsReplacedNotThrown) {
    // The byte 0xff never occurs in UTF-8. The b is added separately because "\xffb" would read it
    // as one more hex digit of the escape.
    Inner i{1, std::string("a\xff") + "b"};
    // The broken byte becomes EF BF BD, which is U+FFFD, and its neighbours survive. The literal
    // is split before b for the same hex-digit reason as above.
    EXPECT_EQ(JsonMapper::Write(i), "{\"count\":1,\"label\":\"a\xEF\xBF\xBD" "b\"}");
}

TEST(JsonRawMap, KeepsKeysAndRawValues) {
    net::json::RawMap map;
    std::string reason;
    ASSERT_TRUE(JsonMapper::ReadRawMap(R"({"Status":1,"grid":[[1]],"data":{"a":null}})", map, reason)) << reason;
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.count("status"), 0u) << "map keys are data: their case is kept";
    // Values stay unconverted JSON, so a list can be indexed and an object asked for its kind
    // without a record type.
    EXPECT_EQ(map.at("grid")[0][0], 1);
    EXPECT_TRUE(map.at("data").is_object());
    // A list has no keys to fill the map with, and "{" is cut off; both must return false, not
    // throw.
    EXPECT_FALSE(JsonMapper::ReadRawMap("[1]", map, reason));
    EXPECT_FALSE(JsonMapper::ReadRawMap("{", map, reason));
}

}  // namespace
