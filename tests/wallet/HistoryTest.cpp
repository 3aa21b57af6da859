// The transaction panel in the real lobby against a scripted backend.
#include "WalletFixture.h"
#include "app/ui/WalletTexts.h"

#include <cstdlib>
#include <ctime>

namespace wallettest {
namespace {

// Feeds the transaction panel canned pages of rows and reads back what the player would see. Row
// and Page build the JSON answer, the fixture's backend serves it, and OpenHistory reaches the
// panel by taps through the profile pop-up. The tests then compare cells, the loading indicator
// and the prompt. An answer must be set before the panel opens, because opening is what requests
// it.
std::string Row(const std::string& amount, const std::string& type, const std::string& createdAt) {
    // The amount goes in without quotes, so it must be a valid JSON number such as 0.75; the type
    // and the time are quoted here.
    return R"({"id":1,"userId":"U1","amount":)" + amount + R"(,"paymentName":"KPay","status":"PENDING","transactionType":")" +
           type + R"(","createdAt":")" + createdAt + R"(","updatedAt":")" + createdAt + R"("})";
}
std::string Page(const std::string& rows) {
    return Envelope(R"({"content":[)" + rows + R"(],"page":0,"size":50,"totalElements":3})");
}

// The device's zone for one test: Myanmar's UTC+06:30 as a POSIX rule, no zone files needed.
class DeviceZone {
public:
    explicit DeviceZone(const char* zone) {
        const char* was = std::getenv("TZ");
        // Copied before setenv, which may overwrite or free the text getenv pointed to.
        if (was) previous = was;
        hadZone = was != nullptr;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Runs on an early return from a failed ASSERT too, so the zone doesn't leak into later tests.
    // An unset TZ is unset again, not left as an empty string.
    ~DeviceZone() {
        if (hadZone) ::setenv("TZ", previous.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string previous;
    bool hadZone = false;
};

class History : public WalletTest {
protected:
    void OpenHistory() {
        TapAndSettle("UserMenu.UserProfileShowPopup");
        TapAndSettle("UserMenu.TransactionSettinngShowPopup");
    }
    engine::GameObject* Rows() const { return Get("Transactions.TransactionContent"); }
    // The row is a zero-based child index and must exist, so check the row count first.
    std::string Cell(std::size_t row, const char* name) const {
        return Rows()->Child(row)->FindDescendant(name)->GetComponent<engine::Text>()->text;
    }
};

// The backend writes UTC (with or without "Z"); the player reads the device's clock.
TEST_F(History, RowsAreFilledInTheOrderReceivedInLocalTime) {
    // POSIX counts offsets west of Greenwich, so -6:30 means ahead of UTC.
    DeviceZone myanmar("<+0630>-6:30");
    backend.Set(kWallet, {200, Page(Row("5000", "DEPOSIT", "2025-03-05T14:07:09") + "," +
                                    Row("0.75", "WITHDRAW", "2025-03-05T14:07:09.250+06:30") + "," +
                                    Row("1000.5", "DEPOSIT", "2024-12-31T23:59:59Z"))});
    OpenLobby();
    OpenHistory();
    ASSERT_EQ(Rows()->children().size(), 3u);
    EXPECT_FALSE(Shown("Transactions.LoadingPanel"));
    struct Expected {
        const char* no;
        const char* amount;
        const char* date;
        const char* type;
    };
    // 14:07:09 without a zone is UTC and gains 6:30, giving 20:37:09. The second time already
    // carries +06:30, so it only loses its fraction. The third crosses midnight into the new year.
    const Expected rows[] = {{"1", "5000", "2025-03-05 20:37:09", "DEPOSIT"},
                             {"2", "0.75", "2025-03-05 14:07:09", "WITHDRAW"},
                             {"3", "1000.5", "2025-01-01 06:29:59", "DEPOSIT"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Cell(i, "No"), rows[i].no);
        EXPECT_EQ(Cell(i, "Amount"), rows[i].amount);
        EXPECT_EQ(Cell(i, "Date"), rows[i].date);
        EXPECT_EQ(Cell(i, "Type"), rows[i].type);
        EXPECT_EQ(Cell(i, "Bank"), "KPay");
        EXPECT_EQ(Cell(i, "Status"), "PENDING");
    }
    // Stacked top-down, each below the last.
    EXPECT_LT(Rows()->Child(0)->WorldRect().y, Rows()->Child(1)->WorldRect().y);

    // Hiding throws the rows away; showing again gives one set, not two.
    TapAndSettle("UserMenu.CloseTransactionPopup");
    EXPECT_TRUE(Rows()->children().empty());
    TapAndSettle("UserMenu.TransactionSettinngShowPopup");
    EXPECT_EQ(Rows()->children().size(), 3u);
    // One request per showing: the rows are fetched again, not kept.
    EXPECT_EQ(Sent(kWallet), 2u);
}

TEST_F(History, EmptyListHidesTheIndicator) {
    backend.Set(kWallet, {200, Page("")});
    OpenLobby();
    OpenHistory();
    EXPECT_TRUE(Rows()->children().empty());
    EXPECT_FALSE(Shown("Transactions.LoadingPanel"));
    // No rows is a valid answer, so no failure prompt appears.
    EXPECT_FALSE(Shown("Transactions.PromptPanel"));
}

// A failed or unreadable answer hides the indicator and says the connection failed.
TEST_F(History, FailureStopsTheIndicatorAndSaysSo) {
    // In turn: an error status, a body that isn't JSON, a page without its content, and a row with
    // an unreadable time.
    const CannedReply replies[] = {
        {500, Envelope("null")},
        {200, "not json"},
        {200, Envelope(R"({"page":0})")},
        {200, Envelope(R"({"content":[{"createdAt":"yesterday"}]})")},
    };
    OpenLobby();
    for (const CannedReply& reply : replies) {
        backend.Set(kWallet, reply);
        OpenHistory();
        EXPECT_FALSE(Shown("Transactions.LoadingPanel")) << reply.body;
        EXPECT_TRUE(PromptSays("Transactions", WalletTexts::ConnectionFailed)) << reply.body;
        EXPECT_TRUE(Rows()->children().empty()) << reply.body;
        // One lobby serves all four replies, so both pop-ups must close before OpenHistory can tap
        // its way in again.
        TapAndSettle("UserMenu.CloseTransactionPopup");
        TapAndSettle("UserMenu.CloseProfilePopup");
    }
}

}  // namespace
}  // namespace wallettest
