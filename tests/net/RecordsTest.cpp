/*
 * Runs sample backend answers and request bodies through JsonMapper to hold the user, catalogue,
 * launch and wallet records to the wire format. Requests are compared with their exact text.
 * Answers come in an envelope whose data may be absent, so the tests assert data before looking
 * inside it. Good answers go through one shared helper; texts that must be refused call Read
 * directly and search the reason for the path.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/json/JsonMapper.h"
#include "net/records/BackendRecords.h"
#include "net/records/CatalogueRecords.h"
#include "net/records/LaunchRecords.h"
#include "net/records/WalletRecords.h"

namespace {

using net::json::JsonMapper;

// The caller names T, since it cannot be deduced from the text. The check is EXPECT because a
// fatal GoogleTest assertion returns without a value and would not compile here; after a failure
// the caller goes on with whatever out holds.
template <class T>
T ReadOk(const std::string& text) {
    T out;
    std::string reason;
    EXPECT_TRUE(JsonMapper::Read(text, out, reason)) << reason << "\n" << text;
    return out;
}

TEST(Records, RequestBodiesKeepTheirMemberOrder) {
    // Values are given by position and compared with exact text, so swapping two text members such
    // as accountNumber and accountName would show.
    EXPECT_EQ(JsonMapper::Write(net::DepositReq{5000, 1, "09123456789", "N", "D"}),
              R"({"amount":5000,"paymentMethodDetailId":1,"accountNumber":"09123456789","accountName":"N","transactionCode":"D"})");
    // The withdrawal key is paymentMethodId, while the deposit above sends paymentMethodDetailId;
    // the two must not be merged.
    EXPECT_EQ(JsonMapper::Write(net::WithdrawlReq{5000, 2, "0977", "Ko Ko"}),
              R"({"amount":5000,"paymentMethodId":2,"accountNumber":"0977","accountName":"Ko Ko"})");
    EXPECT_EQ(JsonMapper::Write(net::LauchGameReq{"g-1", "SLOT", 7, "MOBILE"}),
              R"({"gameCode":"g-1","gameType":"SLOT","productCode":7,"platform":"MOBILE"})");
    EXPECT_EQ(JsonMapper::Write(net::AosGameReq{"african-torvan", "SLOT", 22, "WEB"}),
              R"({"gameCode":"african-torvan","gameType":"SLOT","productCode":22,"platform":"WEB"})");
}

TEST(Records, EnvelopeWithoutDataReadsWithDataAbsent) {
    auto missing = ReadOk<net::UserRes>(R"({"timestamp":"t","errorCode":"E401","message":"no"})");
    EXPECT_FALSE(missing.data.has_value());
    EXPECT_EQ(missing.errorCode, "E401");
    // An explicit null ends the same way as a missing key, and the envelope's other members may be
    // missing as well.
    auto null = ReadOk<net::UserRes>(R"({"data":null})");
    EXPECT_FALSE(null.data.has_value());
}

TEST(Records, ProfileAnswerWithExtraKeysAndOtherCase) {
    // "Data" and "USERNAME" differ in case from the members they fill, and the "extra" list must
    // not upset the read.
    auto res = ReadOk<net::UserRes>(
        R"({"timestamp":"2025-01-01T00:00:00","errorCode":"","message":"ok","extra":[1],)"
        R"("Data":{"id":"U7","USERNAME":"guest","phoneNumber":{"cc":95},"status":"ACTIVE","role":"USER",)"
        R"("amount":1234.5,"totalBetAmount":0,"totalPrizeAmount":7,"longLiveToken":"secret","level":3}})");
    ASSERT_TRUE(res.data);
    EXPECT_EQ(res.data->id, "U7");
    EXPECT_EQ(res.data->username, "guest");
    EXPECT_DOUBLE_EQ(res.data->amount, 1234.5);
    // The phone number arrives as an object here; its JSON is kept as sent and reached through
    // value.
    EXPECT_EQ(res.data->phoneNumber.value["cc"], 95);
}

TEST(Records, ProfileAmountNullFailsTheWholeAnswer) {
    net::UserRes res;
    std::string reason;
    // The amount is a plain number and cannot take null, so the whole answer is refused even
    // though id is good. The path starts at the envelope, giving data.amount.
    EXPECT_FALSE(JsonMapper::Read(R"({"data":{"id":"U7","amount":null}})", res, reason));
    EXPECT_NE(reason.find("data.amount"), std::string::npos) << reason;
}

TEST(Records, RegistrationTokenAndUnusedMembers) {
    // A null refreshToken and a number for refreshTokenExpiredAt must not cost the user the token.
    auto res = ReadOk<net::GeneratedUserRes>(
        R"({"data":{"token":"tok","tokenExpiredAt":"2030-01-01","refreshToken":null,"refreshTokenExpiredAt":5}})");
    ASSERT_TRUE(res.data);
    EXPECT_EQ(res.data->token, "tok");
}

TEST(Records, InfosTellMissingContactsAndVersionFromEmpty) {
    // The odd shapes are deliberate: a list mixing text with an object, an object for the terms
    // and a null createdBy must all get through.
    auto full = ReadOk<net::AllinfoRes>(
        R"({"data":{"bannerImages":["a.png",{"u":1}],"announcement":"\\u1000 hi","termsAndConditions":{},)"
        R"("promotionImages":[],"contacts":[{"name":"TELEGRAM","content":"help","imgUrl":""}],)"
        R"("versionSetting":{"version":3,"createdAt":"2025-03-05T14:07:09.000+00:00","updatedAt":"2025-03-06T01:02:03",)"
        R"("createdBy":null,"updatedBy":"admin","id":1,"title":"Update","description":"https://x.example/app",)"
        R"("versionCode":"3","versionName":"1.3","forceUpdate":true}}})");
    ASSERT_TRUE(full.data);
    EXPECT_EQ(full.data->announcement, "\\u1000 hi");
    ASSERT_TRUE(full.data->contacts);
    EXPECT_EQ(full.data->contacts->at(0).name, "TELEGRAM");
    ASSERT_TRUE(full.data->versionSetting);
    EXPECT_TRUE(full.data->versionSetting->forceUpdate);
    EXPECT_EQ(full.data->versionSetting->createdAt.ToDisplayText(), "2025-03-05 14:07:09");

    // Contacts have three states: filled above, sent but empty here, and not sent in the {} answer
    // below. The optional must be set for the first two and unset for the last.
    auto bare = ReadOk<net::AllinfoRes>(R"({"data":{"announcement":"a","contacts":[]}})");
    ASSERT_TRUE(bare.data);
    EXPECT_TRUE(bare.data->contacts && bare.data->contacts->empty());
    EXPECT_FALSE(bare.data->versionSetting.has_value());
    EXPECT_FALSE(ReadOk<net::AllinfoRes>(R"({"data":{}})").data->contacts.has_value());
}

TEST(Records, CataloguePages) {
    auto products = ReadOk<net::ProductRes>(
        R"({"data":{"content":[{"id":1,"provider":"JILI","currency":"MMK","providerId":null,"productCode":1001,)"
        R"("gameType":"SLOT","gameName":null,"productName":"JILI Slots","status":"ACTIVE","imageUrl":"http://127.0.0.1/j.png",)"
        R"("gameTypeId":"1"},{"providerId":4,"productCode":"1002"}],"page":0,"size":30,"totalElements":2}})");
    ASSERT_TRUE(products.data);
    ASSERT_EQ(products.data->content.size(), 2u);
    // A null providerId is unset in the first row, while the second row's 4 is kept.
    EXPECT_FALSE(products.data->content[0].providerId.has_value());
    EXPECT_EQ(products.data->content[1].providerId, 4);
    // The code came as text, "1002", here and as the number 1001 in the first row; both must end
    // as numbers.
    EXPECT_EQ(products.data->content[1].productCode, 1002);
    EXPECT_EQ(products.data->size, 30);

    // This page carries no page, size or total, and its url is null; the rows must still be read.
    auto games = ReadOk<net::SlotitemRes>(
        R"({"data":{"content":[{"id":9,"gameCode":"fish-1","gameName":"Fish","gameType":"FISHING","ownGameType":{},)"
        R"("url":null,"imageUrl":"","productId":3,"productCode":1001,"supportCurrency":"MMK","status":"A","isWebView":true}]}})");
    ASSERT_TRUE(games.data);
    EXPECT_EQ(games.data->content.at(0).gameCode, "fish-1");
    EXPECT_TRUE(games.data->content.at(0).isWebView);
}

TEST(Records, BadItemFailsThePageWithItsPath) {
    net::SlotGameRes res;
    std::string reason;
    // The first row is good, but "PG" in the second fails the page, and the reason counts rows
    // from zero: content[1].
    EXPECT_FALSE(JsonMapper::Read(R"({"data":{"content":[{"productCode":1},{"productCode":"PG"}]}})", res, reason));
    EXPECT_NE(reason.find("data.content[1].productCode"), std::string::npos) << reason;
}

TEST(Records, LaunchAnswers) {
    // For this answer data is the address text itself, not an object.
    auto page = ReadOk<net::LauchGameRes>(R"({"data":"https://127.0.0.1/game?x=1"})");
    EXPECT_EQ(page.data, "https://127.0.0.1/game?x=1");
    // The trailing underscore is there because signed is a C++ keyword. Data is read even though
    // success is false, so callers have to look at both.
    auto signed_ = ReadOk<net::AosGameRes>(
        R"({"success":false,"data":{"userId":"USR000009","sign":"a&b=c","time":1735689600123},"message":"","timestamp":""})");
    EXPECT_FALSE(signed_.success);
    ASSERT_TRUE(signed_.data);
    EXPECT_EQ(signed_.data->sign, "a&b=c");
    // Milliseconds of this size are far above the int32 limit of 2147483647, so the member has to
    // be 64 bits wide.
    EXPECT_EQ(signed_.data->time, 1735689600123LL);
}

TEST(Records, WalletAnswers) {
    // The second account has nothing but an id and must still count as a row.
    auto accounts = ReadOk<net::DepositRes>(
        R"({"data":[{"id":5,"paymentName":"KPay","paymentNumber":"0911","paymentAdminName":"Admin K"},{"id":6}]})");
    ASSERT_TRUE(accounts.data);
    ASSERT_EQ(accounts.data->size(), 2u);
    EXPECT_EQ(accounts.data->at(0).paymentAdminName, "Admin K");

    auto history = ReadOk<net::TransactionRes>(
        R"({"data":{"content":[{"id":1,"amount":0.75,"status":"PENDING","transactionType":"DEPOSIT",)"
        R"("createdAt":"2025-03-05T14:07:09","updatedAt":"2025-03-05T14:07:09.5Z"}],"page":0,"size":10,"totalElements":1}})");
    // Both data and the content inside it are optional, so both are checked before the row is
    // taken.
    ASSERT_TRUE(history.data && history.data->content);
    const auto& row = history.data->content->at(0);
    EXPECT_DOUBLE_EQ(row.amount, 0.75);
    // The row mixes a createdAt without a zone and an updatedAt with a fraction and Z; both forms
    // must be read.
    EXPECT_EQ(row.createdAt.ToDisplayText(), "2025-03-05 14:07:09");

    net::TransactionRes bad;
    std::string reason;
    // Text that is no date fails the whole history, and the reason must lead to the member at
    // fault.
    EXPECT_FALSE(JsonMapper::Read(R"({"data":{"content":[{"createdAt":"yesterday"}]}})", bad, reason));
    EXPECT_NE(reason.find("createdAt"), std::string::npos) << reason;
}

}  // namespace
