// Money moves once per tap, whatever the network does: the real lobby against the real local
// services, with a proxy between them that loses or delays the backend's answer after the
// backend has booked. The player is told the truth: never "not successful" for money that
// moved, and the balance the backend holds.
#include <set>

#include <nlohmann/json.hpp>

#include "WalletFixture.h"
#include "app/ui/WalletTexts.h"
#include "engine/SettingsStore.h"
#include "support/BackendClient.h"
#include "support/FaultProxy.h"

namespace wallettest {
namespace {

using testnet::FaultProxy;
using namespace std::chrono_literals;

int PortOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

class MoneyOnce : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        StartServices();
        proxy = std::make_unique<FaultProxy>(PortOf(svc->BackendUrl()));
        backend = std::make_unique<services::testing::BackendClient>(svc->BackendUrl());
    }
    void TearDown() override {
        Close();
        proxy.reset();
        LoginTest::TearDown();
    }

    // The app through the proxy, with a short transfer time-out so a late answer comes after it.
    void OpenLobby() {
        StartClient(proxy->Url());
        net::HttpOptions options;
        options.connectTimeoutMs = 2000;
        options.transferTimeoutMs = kTimeoutMs;
        InstallBackendHttp(*eng, options);
        eng->LoadScene("MainMenu");
        ASSERT_TRUE(RunUntilLobby());
        token = eng->secure().Get("LongLiveTokens");
        ASSERT_FALSE(token.empty());
    }
    void OpenWithdrawal(const std::string& amount) {
        auto& store = eng->settings();
        store.SetString("BankName", "Mg Mg");
        store.SetString("PhoneNumber", "09111222333");
        store.Flush();
        ASSERT_TRUE(Tap("UserMenu.DepositSettinngShowPopup"));
        RunFor(0.5);
        ASSERT_TRUE(Tap("UserMenu.WithdrawlSettinngShowPopup"));
        RunFor(0.5);
        ASSERT_TRUE(Shown("UserMenu.WithdrawlSettingPanel1"));
        Get("WithdrawlBurmese.Amount")->GetComponent<engine::InputField>()->SetText(amount);
    }
    bool Says(const std::string& owner, const char* unicode) const {
        return Shown(owner + ".PromptPanel") && TextOf(owner + ".PromptPanelText") == BurmeseText::DisplayForm(unicode);
    }
    // Every prompt text the owner showed while waiting is kept, so a test can say what the
    // player never saw.
    bool EventuallySays(const std::string& owner, const char* unicode, double seconds = 20) {
        return Until(
            [&] {
                if (Shown(owner + ".PromptPanel")) promptsSeen.insert(TextOf(owner + ".PromptPanelText"));
                return Says(owner, unicode);
            },
            seconds);
    }
    bool EverSaid(const char* unicode) const { return promptsSeen.count(BurmeseText::DisplayForm(unicode)) > 0; }
    double Balance() { return backend->Me(token)["amount"].get<double>(); }
    nlohmann::json History() { return backend->Get("/api/v1/user/main-balance-transactions", token).body["data"]["content"]; }
    // How often a POST to this path reached the backend.
    int Arrived(const std::string& path) {
        int n = 0;
        auto journal = backend->Get("/dev/requests");
        for (const auto& r : journal.body["data"]) n += r["method"] == "POST" && r["path"] == path;
        if (n == 0) ADD_FAILURE() << journal.raw.substr(0, 2000);
        return n;
    }

    static constexpr long kTimeoutMs = 1200;
    const std::string kWithdrawPath = "/api/v1/user/main-balance-transactions/withdraw";
    const std::string kDepositPath = "/api/v1/user/main-balance-transactions/deposit";
    std::set<std::string> promptsSeen;
    std::unique_ptr<FaultProxy> proxy;
    std::unique_ptr<services::testing::BackendClient> backend;
    std::string token;
};

// Booked, then the connection died before the answer: "being checked", the same request asked
// again with the same key gets the first answer, and the player sees the success once.
TEST_F(MoneyOnce, LostAnswerIsBookedOnceAndShownAsSuccess) {
    OpenLobby();
    OpenWithdrawal("1000");
    proxy->Plan(FaultProxy::Fault::DropAnswer, "/withdraw");
    ASSERT_TRUE(Tap("WithdrawlBurmese.WithdrawMoney"));
    ASSERT_TRUE(EventuallySays("WithdrawlBurmese", WalletTexts::Checking));
    EXPECT_FALSE(Get("WithdrawlBurmese.WithdrawMoney")->GetComponent<engine::Button>()->interactable)
        << "no second action while the first is being checked";
    ASSERT_TRUE(EventuallySays("WithdrawlBurmese", WalletTexts::WithdrawalSucceeded));
    EXPECT_EQ(proxy->Faulted(), 1);
    EXPECT_EQ(Arrived(kWithdrawPath), 2) << "the check repeats the request";
    EXPECT_EQ(History().size(), 1u);
    EXPECT_EQ(Balance(), 99000);
    EXPECT_TRUE(Until([&] { return TextOf("Login.Amount") == "99000"; }));
    EXPECT_FALSE(EverSaid(WalletTexts::WithdrawalFailed));
}

// The answer comes after the client's time-out: the backend booked it, the player is told so.
TEST_F(MoneyOnce, AnswerAfterTheTimeOutShowsTheRealOutcome) {
    OpenLobby();
    OpenWithdrawal("2500");
    proxy->Plan(FaultProxy::Fault::DelayAnswer, "/withdraw", 1, std::chrono::milliseconds(kTimeoutMs + 800));
    ASSERT_TRUE(Tap("WithdrawlBurmese.WithdrawMoney"));
    ASSERT_TRUE(EventuallySays("WithdrawlBurmese", WalletTexts::Checking));
    EXPECT_FALSE(Says("WithdrawlBurmese", WalletTexts::WithdrawalFailed));
    ASSERT_TRUE(EventuallySays("WithdrawlBurmese", WalletTexts::WithdrawalSucceeded));
    EXPECT_FALSE(EverSaid(WalletTexts::WithdrawalFailed));
    EXPECT_EQ(History().size(), 1u);
    EXPECT_EQ(Balance(), 97500);
}

// The app ends while the outcome is still being checked: the next start asks again with the
// same key, books nothing twice and tells the player on the lobby.
TEST_F(MoneyOnce, UnknownOutcomeIsCheckedAgainAfterARestart) {
    OpenLobby();
    OpenWithdrawal("1000");
    proxy->Plan(FaultProxy::Fault::DropAnswer, "/withdraw", 2);
    ASSERT_TRUE(Tap("WithdrawlBurmese.WithdrawMoney"));
    ASSERT_TRUE(EventuallySays("WithdrawlBurmese", WalletTexts::Checking));
    OpenLobby();
    ASSERT_TRUE(EventuallySays("MoneyRequests", WalletTexts::WithdrawalSucceeded, 30));
    EXPECT_FALSE(EverSaid(WalletTexts::WithdrawalFailed));
    EXPECT_EQ(History().size(), 1u);
    EXPECT_EQ(Balance(), 99000);
    // Resolved: the start after it asks nothing again.
    OpenLobby();
    RunFor(2);
    EXPECT_EQ(History().size(), 1u);
    EXPECT_TRUE(Get("WithdrawlBurmese.WithdrawMoney")->GetComponent<engine::Button>()->interactable);
}

// The player closes the panel while the request is out: the outcome still arrives, on the
// lobby, with the balance refreshed.
TEST_F(MoneyOnce, PanelClosedMidRequestStillReportsTheOutcome) {
    OpenLobby();
    OpenWithdrawal("4000");
    proxy->Plan(FaultProxy::Fault::DelayAnswer, "/withdraw", 1, 600ms);
    ASSERT_TRUE(Tap("WithdrawlBurmese.WithdrawMoney"));
    Frames(2);
    ASSERT_TRUE(Tap("UserMenu.CloseWithdrawlPopup"));
    ASSERT_TRUE(Until([&] { return !Shown("UserMenu.WithdrawlSettingPanel1"); }));
    ASSERT_TRUE(EventuallySays("MoneyRequests", WalletTexts::WithdrawalSucceeded));
    EXPECT_EQ(History().size(), 1u);
    EXPECT_EQ(Balance(), 96000);
    EXPECT_TRUE(Until([&] { return TextOf("Login.Amount") == "96000"; }));
    // Opened again, the panel is free for the next withdrawal.
    OpenWithdrawal("1000");
    EXPECT_TRUE(Get("WithdrawlBurmese.WithdrawMoney")->GetComponent<engine::Button>()->interactable);
}

// A deposit report whose answer was lost: accepted once, shown as pending (not "successful",
// not "failed"), and the lobby's balance moves by itself once the backend credits it.
TEST_F(MoneyOnce, LostDepositAnswerIsPendingOnceThenTheBalanceRefreshes) {
    OpenLobby();
    ASSERT_TRUE(Tap("UserMenu.DepositSettinngShowPopup"));
    RunFor(0.5);
    ASSERT_TRUE(Until([&] { return Get("DepoPanel.ConfirmNext")->GetComponent<engine::Button>()->interactable; }));
    ASSERT_TRUE(Tap("DepoPanel.SetDepositAmount(5000)"));
    ASSERT_TRUE(Tap("DepoPanel.ConfirmNext"));
    RunFor(0.5);
    ASSERT_TRUE(Shown("UserMenu.DepsoitSettingPanel2"));
    EXPECT_EQ(TextOf("DepoPanel.BankName"), BurmeseText::DisplayForm(backend->Get("/api/v1/user/main-balance-transactions/payment-method-details", token)
                                                                       .body["data"][0]["paymentAdminName"]
                                                                       .get<std::string>()));
    Get("DepoPanel.DepositerName")->GetComponent<engine::InputField>()->SetText("Mg Mg");
    Get("DepoPanel.LastDigits")->GetComponent<engine::InputField>()->SetText("246810");
    proxy->Plan(FaultProxy::Fault::DropAnswer, "/deposit");
    ASSERT_TRUE(Tap("DepoPanel.DepositMoney"));
    ASSERT_TRUE(EventuallySays("DepoPanel", WalletTexts::Checking));
    ASSERT_TRUE(EventuallySays("DepoPanel", WalletTexts::DepositPending));
    EXPECT_EQ(Arrived(kDepositPath), 2);
    ASSERT_EQ(History().size(), 1u);
    EXPECT_EQ(History()[0]["status"], "PENDING");
    ASSERT_EQ(backend->Post("/dev/deposits/settle", "").status, 200);
    EXPECT_EQ(Balance(), 105000);
    EXPECT_TRUE(Until([&] { return TextOf("Login.Amount") == "105000"; }, 15)) << TextOf("Login.Amount");
}

}  // namespace
}  // namespace wallettest
