/*
 * Follows a message from the spin server through its two steps and on to the grid. Classify sorts
 * the text by its top-level keys, then a read call turns it into a spin result or a balance
 * update. A text can therefore be classified without trouble and still throw ReadError when its
 * record is read, and the tests check the two steps apart. The rest covers the request text, the
 * conversion of reels into a matrix and its printed form.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/Log.h"
#include "net/json/JsonMapper.h"
#include "net/json/ReadError.h"
#include "net/records/GridConversion.h"
#include "net/records/IncomingMessage.h"
#include "net/records/SpinMessages.h"

namespace {

using net::ServerMessageKind;

struct ClassifyCase {
    const char* name;
    std::string text;
    ServerMessageKind kind;
    // Empty for every kind other than ErrorReport.
    std::string errorText;
};

void PrintTo(const ClassifyCase& c, std::ostream* os) { *os << c.text; }

class SpinClassify : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(SpinClassify, ByKeyInOrder) {
    auto message = net::IncomingMessage::Classify(GetParam().text);
    EXPECT_EQ(message.Kind(), GetParam().kind);
    EXPECT_EQ(message.ErrorText(), GetParam().errorText);
}

// The order of precedence is status, error, grid, data, wherever the keys stand in the text. Once
// status is found the error member is not consulted, so {"status":"x","error":"other"} gives
// "Unknown error". A message that is not text is shown as compact JSON. Keys must match in case
// here, although record members do not need to.
INSTANTIATE_TEST_SUITE_P(
    Messages, SpinClassify,
    ::testing::Values(
        ClassifyCase{"StatusBeatsGrid", R"({"grid":[[1]],"status":500,"message":"Insufficient balance"})",
                     ServerMessageKind::ErrorReport, "Insufficient balance"},
        ClassifyCase{"StatusWithoutMessage", R"({"status":"x","error":"other"})", ServerMessageKind::ErrorReport,
                     "Unknown error"},
        ClassifyCase{"StatusWithNullMessage", R"({"status":1,"message":null})", ServerMessageKind::ErrorReport,
                     "Unknown error"},
        ClassifyCase{"StatusWithNonTextMessage", R"({"status":1,"message":{"code":7}})", ServerMessageKind::ErrorReport,
                     R"({"code":7})"},
        ClassifyCase{"ErrorBeatsGridAndData", R"({"data":{},"grid":[[1]],"error":"Bad bet"})",
                     ServerMessageKind::ErrorReport, "Bad bet"},
        ClassifyCase{"GridBeatsData", R"({"data":{"amount":1},"grid":[[1]]})", ServerMessageKind::SpinResult, ""},
        ClassifyCase{"GridValueNotLooked", R"({"grid":null})", ServerMessageKind::SpinResult, ""},
        ClassifyCase{"Data", R"({"data":{"userId":"u","amount":10}})", ServerMessageKind::BalanceUpdate, ""},
        ClassifyCase{"KeysKeepTheirCase", R"({"Status":1,"Grid":[[1]]})", ServerMessageKind::Unknown, ""},
        ClassifyCase{"EmptyObject", "{}", ServerMessageKind::Unknown, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpinClassify, TextThatIsNotOneObjectIsUnreadable) {
    // The quoted "status" is valid JSON but not an object, and the last text is a good object
    // followed by a stray x; both are refused as firmly as broken text.
    for (const char* text : {"", "not json", "[1,2]", "\"status\"", R"({"status":1} x)"})
        EXPECT_THROW(net::IncomingMessage::Classify(text), net::json::ReadError) << text;
}

// Made uneven on purpose: the second reel has five ids where the first has four, and the three
// free games write SymbolMatches with a capital, in lower case and not at all.
constexpr const char* kSpinResult =
    R"({"unique":77,"grid":[[1,2,3,4],[5,6,7,8,9],[11,12,13,1],[2,2,2,2],[3,3,3,3]],"payout":400.5,)"
    R"("totalFreePayout":0,"freeGames":2,"freeGrids":[)"
    R"({"unique":1,"grid":[[1,1,1,1]],"payout":10,"rate":2,"SymbolMatches":{"1":{"count":4,"rowCount":3}},"multiplierNumbers":[2,3]},)"
    R"({"unique":2,"grid":[[2,2,2,2]],"payout":0,"rate":1,"symbolMatches":{"12":{"count":1,"rowCount":2}},"multiplierNumbers":[]},)"
    R"({"unique":3,"grid":[[3,3,3,3]],"payout":0,"rate":1}],)"
    R"("injected":false,"usedPayoutAmount":0,"injectedAmount":0,"injectedRemain":0,"totalRemain":0,"remainSpinCount":0,)"
    R"("userData":{"userId":"USR000001","amount":9600.25}})";

TEST(SpinResult, ReadsFreeGamesAndTellsAbsentMatches) {
    auto r = net::IncomingMessage::Classify(kSpinResult).ReadSpinResponse();
    EXPECT_FLOAT_EQ(r.payout, 400.5f);
    EXPECT_EQ(r.freeGames, 2);
    EXPECT_FALSE(r.symbolMatches.has_value()) << "a missing object is absent, not a failure";
    ASSERT_TRUE(r.userData);
    EXPECT_FLOAT_EQ(r.userData->amount, 9600.25f);
    ASSERT_TRUE(r.freeGrids);
    ASSERT_EQ(r.freeGrids->size(), 3u);
    const auto& games = *r.freeGrids;
    EXPECT_EQ(games[0].SymbolMatches->at("1").rowCount, 3);
    ASSERT_TRUE(games[1].SymbolMatches) << "lower-case symbolMatches reads the same";
    EXPECT_EQ(games[1].SymbolMatches->at("12").count, 1);
    EXPECT_FALSE(games[2].SymbolMatches.has_value());

    // The record and its converted grid are passed separately, so the caller decides whether ids
    // are shifted; true lowers each by one.
    auto queued = net::FreeGameData::From(games[0], net::GridConversion::ConvertListToMatrix(games[0].grid, true));
    EXPECT_EQ(queued.UniqueId, 1);
    // Reel 0, row 3: wire id 1 has become index 0.
    EXPECT_EQ(queued.Grid.At(0, 3), 0);
    EXPECT_FLOAT_EQ(queued.Rate, 2.0f);
    EXPECT_EQ(queued.multiplierNumbers, (std::vector<std::int32_t>{2, 3}));
}

TEST(SpinResult, WrongShapesAreUnreadable) {
    // Each text has a grid key, so each is classified as a spin result and the fault appears on
    // reading. It may lie outside the main grid, as with 1.5 in a free game or a list for
    // userData.
    for (const char* text : {R"({"grid":5})", R"({"grid":[[1,"a"]]})", R"({"grid":[[1]],"payout":null})",
                             R"({"grid":[[1]],"freeGrids":[{"grid":[[1.5]]}]})", R"({"grid":[[1]],"userData":[]})"}) {
        auto message = net::IncomingMessage::Classify(text);
        EXPECT_THROW(message.ReadSpinResponse(), net::json::ReadError) << text;
    }
}

TEST(BalanceUpdate, EveryTopLevelValueMustBeAnObject) {
    // The meta member has no part in the balance, yet passes because it is an object. Below,
    // "seq":3 and "note":null spoil texts whose data is good.
    auto ok = net::IncomingMessage::Classify(R"({"data":{"userId":"u","amount":1500.75},"meta":{"x":1}})");
    EXPECT_FLOAT_EQ(ok.ReadBalanceUpdate().amount, 1500.75f);
    for (const char* text : {R"({"data":{"amount":1},"seq":3})", R"({"data":{"amount":1},"note":null})",
                             R"({"data":5})", R"({"data":{"amount":"lots"}})"}) {
        auto message = net::IncomingMessage::Classify(text);
        EXPECT_THROW(message.ReadBalanceUpdate(), net::json::ReadError) << text;
    }
}

TEST(SpinRequestText, ThreeMembersInOrder) {
    // Just the user and the bet are passed in; the record supplies "spin" as the event itself.
    EXPECT_EQ(net::json::JsonMapper::Write(net::SpinRequest("USR000001", 80)),
              R"({"event":"spin","userId":"USR000001","bet":80})");
}

TEST(GridConversion, ReelsFromInnerListsRowsFromTheFirst) {
    // Each inner list is one reel read from the top, and the first list's length sets the number
    // of rows, so this gives 5 reels of 4 rows.
    net::WireGrid wire{{1, 2, 3, 4}, {5, 6, 7, 8, 9}, {11, 12, 13, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}};
    auto grid = net::GridConversion::ConvertListToMatrix(wire, true);
    ASSERT_EQ(grid.Reels(), 5);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid(0, 0), 0) << "wire id 1 is index 0";
    EXPECT_EQ(grid(1, 3), 7) << "the 9 past the first list's length is ignored";
    EXPECT_EQ(grid(2, 0), 10);
    // Wire id 13 less one is 12; with false, as in the next line, it stays 13.
    EXPECT_EQ(grid(2, 2), 12);
    EXPECT_EQ(net::GridConversion::ConvertListToMatrix(wire, false)(2, 2), 13);
    // Reels run from 0 to 4, so 5 is the first index past the end, and At must throw for it.
    EXPECT_THROW(grid.At(5, 0), std::out_of_range);
}

TEST(GridConversion, RaggedOrEmptyGridsFail) {
    // A reel longer than the first is cut, but a shorter one cannot fill its rows: {5, 6, 7} has
    // three ids where four are needed. A grid without reels and reels without rows are refused
    // too.
    for (const net::WireGrid& wire : {net::WireGrid{{1, 2, 3, 4}, {5, 6, 7}, {1, 1, 1, 1}}, net::WireGrid{},
                                      net::WireGrid{{}, {}}})
        EXPECT_THROW(net::GridConversion::ConvertListToMatrix(wire, true), net::json::ReadError);
}

TEST(GridConversion, PrintsRowsTopFirstAsTheScreenShows) {
    net::WireGrid wire{{1, 2, 3, 4}, {11, 12, 13, 1}, {5, 6, 7, 8}, {10, 9, 0, 2}, {4, 4, 4, 4}};
    auto grid = net::GridConversion::ConvertListToMatrix(wire, true);
    // Has to exist before the print, or the entry would not be captured.
    engine::LogCapture log;
    net::GridConversion::PrintMatrixRotated(grid);
    // The whole matrix is one log entry with line breaks inside, not one entry per row.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    // Each printed row takes one position from every reel: the tops 1, 11, 5, 10, 4, less one,
    // give 0 10 4 9 3. Numbers are padded to two places and separated by a space. Wire id 0 has no
    // index and shows as -1.
    EXPECT_EQ(log.Lines()[0].text,
              "📊 Rotated Matrix Data:\n"
              " 0 10  4  9  3\n"
              " 1 11  5  8  3\n"
              " 2 12  6 -1  3\n"
              " 3  0  7  1  3\n");
}

}  // namespace
