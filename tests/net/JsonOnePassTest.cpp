/*
 * Checks that reading in one pass and reading through a parsed document end alike. For each text
 * the table says whether OnePassReader takes it; either way JsonMapper::Read must give the same
 * record, or the same reason, as Parse followed by ReadDocument. The later tests go through
 * IncomingMessage and check repeated keys, fault reasons and the single hand-over on spin results.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/json/JsonMapper.h"
#include "net/json/OnePassReader.h"
#include "net/json/ReadError.h"
#include "net/records/IncomingMessage.h"

namespace {

using net::json::JsonMapper;

struct Item {
    std::int32_t count = 0;
    std::string label;
    NET_JSON_FIELDS(count, label)
};

// Holds the shapes in which a repeated key or a fault can sit at some depth: a list of records, a
// map, an optional record, nested lists and an Any.
struct Doc {
    std::string name;
    std::int32_t count = 0;
    net::json::Any extra;
    std::vector<std::vector<std::int32_t>> nested;
    std::optional<Item> item;
    std::map<std::string, Item> byKey;
    std::vector<Item> items;
    NET_JSON_FIELDS(name, count, extra, nested, item, byKey, items)
};

// The record as written back, or the reason of the failure.
std::string Outcome(bool ok, const Doc& doc, const std::string& reason) {
    // The prefix keeps a success from ever equalling a failure. After a failure the record is left
    // out and the reasons alone are compared.
    return ok ? "read " + JsonMapper::Write(doc) : "failed " + reason;
}

std::string ThroughDocument(const std::string& text) {
    Doc doc;
    std::string reason;
    nlohmann::json document;
    // When Parse fails, ReadDocument is not called, so the parse reason is the one reported. The
    // document is moved because nothing uses it afterwards.
    bool ok = JsonMapper::Parse(text, document, reason) && JsonMapper::ReadDocument(std::move(document), doc, reason);
    return Outcome(ok, doc, reason);
}

struct AgreeCase {
    const char* name;
    std::string text;
    bool onePass;  // whether the one-pass reader takes the text or leaves it to the document
};

void PrintTo(const AgreeCase& c, std::ostream* os) { *os << c.text; }

class JsonOnePass : public ::testing::TestWithParam<AgreeCase> {};

TEST_P(JsonOnePass, EndsAsTheDocumentWayDoes) {
    Doc doc;
    // Reads into a record of its own, so whatever the one-pass reader leaves in doc cannot colour
    // the comparison below.
    EXPECT_EQ(net::json::OnePassReader::Read(GetParam().text, doc), GetParam().onePass);
    Doc read;
    std::string reason;
    bool ok = JsonMapper::Read(GetParam().text, read, reason);
    EXPECT_EQ(Outcome(ok, read, reason), ThroughDocument(GetParam().text));
}

// False means the text is left to the document, not that reading fails: {"count":1,"count":2} is
// false. Rows are false for repeated keys, case variants of a member included, and for wrong
// shapes or broken text. The k and K in Plain are two separate map keys, and a repeat inside an
// Any is taken.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonOnePass,
    ::testing::Values(
        AgreeCase{"Plain",
                  R"({"name":"a","count":3,"nested":[[1,2],[],[3]],"items":[{"count":1},{"label":"b"}],)"
                  R"("byKey":{"k":{"COUNT":2},"K":{}},"item":{"label":"x"},"extra":[1,{"b":null}]})",
                  true},
        AgreeCase{"UnknownValuesSkippedWhole", R"({"nobody":{"count":5,"list":[1,[2,{"name":"z"}]]},"count":1,"tail":[]})",
                  true},
        AgreeCase{"NullDocument", "null", true},
        AgreeCase{"AnyKeepsLastOfRepeatedKey", R"({"extra":{"a":1,"a":[2,{"b":3}]}})", true},
        AgreeCase{"RepeatedKey", R"({"count":1,"count":2})", false},
        AgreeCase{"CaseVariantsLowerFirst", R"({"count":2,"Count":1})", false},
        AgreeCase{"CaseVariantsUpperFirst", R"({"Count":1,"count":2})", false},
        AgreeCase{"RepeatedMapKey", R"({"byKey":{"k":{"count":1},"k":{"count":2}}})", false},
        AgreeCase{"RepeatedInListElement", R"({"items":[{"label":"a","LABEL":"b"}]})", false},
        AgreeCase{"TwoFaultsNamedAsTheDocumentNamesThem", R"({"name":{},"count":null})", false},
        AgreeCase{"FaultThenBrokenText", R"({"count":null,"name":)", false},
        AgreeCase{"ListForRecord", R"([{"name":"a"}])", false},
        AgreeCase{"ObjectForList", R"({"nested":{"a":[1]}})", false},
        AgreeCase{"DeepFault", R"({"items":[{},{"count":"x"}]})", false}),
    [](const auto& info) { return std::string(info.param.name); });

net::SpinResponse SpinOf(const char* text) {
    auto message = net::IncomingMessage::Classify(text);
    EXPECT_EQ(message.Kind(), net::ServerMessageKind::SpinResult) << text;
    return message.ReadSpinResponse();
}

TEST(SpinResultOnePass, RepeatedGridKeysEndAsTheDocumentDoes) {
    // With the same key twice the later value wins, so 3 remains.
    EXPECT_EQ(SpinOf(R"({"grid":[[1]],"grid":[[3]]})").grid, net::WireGrid{{3}});
    // The document orders keys by their bytes, so lower-case "grid" is read last either way.
    EXPECT_EQ(SpinOf(R"({"Grid":[[1]],"grid":[[2]]})").grid, net::WireGrid{{2}});
    // The text order is reversed and the result is not: G is byte 0x47 and g is 0x67, so "Grid"
    // comes first and "grid" replaces its value.
    EXPECT_EQ(SpinOf(R"({"grid":[[2]],"Grid":[[1]]})").grid, net::WireGrid{{2}});
}

TEST(SpinResultOnePass, FaultKeepsItsReasonAndPlace) {
    auto message = net::IncomingMessage::Classify(R"({"unique":1,"grid":[[1,"a"]],"payout":2})");
    // The bad grid must not disturb classification; the fault comes out when the record is read.
    ASSERT_EQ(message.Kind(), net::ServerMessageKind::SpinResult);
    try {
        message.ReadSpinResponse();
        FAIL() << "read a grid with text in it";
    } catch (const net::json::ReadError& e) {
        // The whole reason is compared: the problem first, then the place, here the second element
        // of the first list.
        EXPECT_STREQ(e.what(), R"(text "a" is not a number at 'grid[0][1]')");
    }
}

TEST(SpinResultOnePass, RecordIsHandedOverOnce) {
    auto message = net::IncomingMessage::Classify(R"({"payout":4.5,"grid":[[1,2]],"userData":{"amount":7}})");
    auto spin = message.ReadSpinResponse();
    EXPECT_FLOAT_EQ(spin.payout, 4.5f);
    EXPECT_EQ(spin.grid, (net::WireGrid{{1, 2}}));
    ASSERT_TRUE(spin.userData);
    EXPECT_FLOAT_EQ(spin.userData->amount, 7.0f);
    // A second read is a wrong order of calls, not bad text, hence logic_error and not ReadError.
    EXPECT_THROW(message.ReadSpinResponse(), std::logic_error);
}

}  // namespace
