// The withdrawal panel and the bank card panel in the real lobby against a scripted backend.
#include <nlohmann/json.hpp>

#include "WalletFixture.h"
#include "app/ui/WalletTexts.h"
#include "engine/SettingsStore.h"

namespace wallettest {
namespace {

// Drives the withdrawal and bank card panels by taps and typed text, then checks what the player
// sees and what reached the scripted backend. A test opens the lobby and the panel, puts an
// account in the settings or binds one, and presses a button. The engine's settings store is the
// state that the helpers and both panels share. The waits are part of the checks: a prompt is
// looked for while it is up, and the panel's fate after it has gone.
class Withdrawal : public WalletTest {
protected:
    // Writes to the store directly, past the bank card panel, so a test can set up half-filled
    // accounts. The method is a zero-based index: a stored 0 goes out as paymentMethodId 1.
    void Remember(const std::string& name, const std::string& number, int method = 0) {
        auto& store = eng->settings();
        store.SetString("BankName", name);
        store.SetString("PhoneNumber", number);
        store.SetInt("PaymentMethodKey", method);
        store.Flush();
    }
    // Opens the withdrawal panel through the deposit panel's withdrawal tab.
    void OpenPanel() {
        TapAndSettle("UserMenu.DepositSettinngShowPopup");
        TapAndSettle("UserMenu.WithdrawlSettinngShowPopup");
        ASSERT_TRUE(Shown("UserMenu.WithdrawlSettingPanel1"));
    }
    // Settles for just 0.4 s, so the prompt that the press brings up is still showing when the
    // caller looks at it.
    void Withdraw(const std::string& amount) {
        Type("WithdrawlBurmese.Amount", amount);
        TapAndSettle("WithdrawlBurmese.WithdrawMoney", 0.4);
    }
    // Lets one case's prompt run out before the next press. The first three cases expect the same
    // words, so a leftover prompt could pass for a new one.
    void WaitPromptGone() { RunFor(2.0); }
    void DoubleTapAfterTyping(const std::string& amount) {
        Type("WithdrawlBurmese.Amount", amount);
        DoubleTap("WithdrawlBurmese.WithdrawMoney");
    }
};

// The checks in their order; the first that fails says so and nothing is sent.
TEST_F(Withdrawal, ChecksStopBeforeSending) {
    struct Case {
        const char* amount;
        const char* name;
        const char* number;
        const char* prompt;
    };
    // 2147483648 is one more than the largest 32-bit int, so it must be refused and not wrap to a
    // negative amount; 999 is one below the 1000 that passes. The rows with a bad amount carry a
    // full account, and the row with name and number both empty shows that the phone is asked for
    // first.
    const Case cases[] = {
        {"12a", "Mg", "0911", WalletTexts::TypeTheAmount},
        {"", "Mg", "0911", WalletTexts::TypeTheAmount},
        {"2147483648", "Mg", "0911", WalletTexts::TypeTheAmount},
        {"999", "Mg", "0911", WalletTexts::BelowMinimum},
        {"1000", "", "", WalletTexts::TypeThePhone},        // a first-time user
        {"1000", "Mg", "", WalletTexts::TypeThePhone},      // bound with the name only
        {"1000", "", "0911", WalletTexts::TypeTheAccount},  // bound with the number only
    };
    OpenLobby();
    OpenPanel();
    for (const Case& c : cases) {
        Remember(c.name, c.number);
        Withdraw(c.amount);
        EXPECT_TRUE(PromptSays("WithdrawlBurmese", c.prompt)) << "'" << c.amount << "' " << c.name << "/" << c.number;
        WaitPromptGone();
    }
    EXPECT_EQ(Sent(kWithdraw), 0u);
}

TEST_F(Withdrawal, SendsTheRememberedAccountInMemberOrder) {
    OpenLobby();
    OpenPanel();
    for (int method : {0, 1}) {
        Remember("Mg Mg", "09111222333", method);
        // The spaces around the amount must not reach the backend: the body holds the bare number
        // 5000.
        Withdraw(" 5000 ");
        auto sent = backend.RequestsTo(kWithdraw);
        // The backend keeps the earlier request, so method 0 expects one and method 1 expects two,
        // with the newest at the back.
        ASSERT_EQ(sent.size(), static_cast<std::size_t>(method + 1));
        // Compared as raw text, because a parsed JSON object would compare equal whatever the
        // order of its members.
        EXPECT_EQ(sent.back().body, R"({"amount":5000,"paymentMethodId":)" + std::to_string(method + 1) +
                                        R"(,"accountNumber":"09111222333","accountName":"Mg Mg"})");
        if (method == 0) {
            RunFor(2.3);
            EXPECT_FALSE(Shown("UserMenu.WithdrawlSettingPanel1")) << "the success pop-up closes the panel";
            OpenPanel();
        }
    }
}

TEST_F(Withdrawal, SuccessRefreshesTheBalanceThenClosesThePanel) {
    OpenLobby();
    OpenPanel();
    Remember("Mg Mg", "0911");
    // Counting from here leaves out earlier profile requests. The new balance is scripted after
    // them too, so 99000 can reach the lobby just through a later fetch.
    std::size_t fetches = Sent(kMe);
    backend.Set(kMe, {200, Envelope(ProfileData("99000"))});
    Withdraw("1000");
    EXPECT_TRUE(PromptSays("WithdrawlBurmese", WalletTexts::WithdrawalSucceeded));
    EXPECT_EQ(Sent(kMe), fetches + 1);
    EXPECT_EQ(TextOf("Login.Amount"), "99000");
    EXPECT_TRUE(Shown("UserMenu.WithdrawlSettingPanel1")) << "closed only after the pop-up";
    RunFor(2.2);
    EXPECT_FALSE(Shown("UserMenu.WithdrawlSettingPanel1"));
    EXPECT_EQ(TextOf("WithdrawlBurmese.PromptPanelText"), "");
}

TEST_F(Withdrawal, RefusalKeepsThePanelAndTheAmount) {
    backend.Set(kWithdraw, {400, R"({"errorCode":"INSUFFICIENT_BALANCE","message":"Insufficient balance"})"});
    OpenLobby();
    OpenPanel();
    Remember("Mg Mg", "0911");
    DoubleTapAfterTyping("1000000");
    RunFor(0.4);
    EXPECT_EQ(Sent(kWithdraw), 1u) << "the second press sent again";
    EXPECT_TRUE(PromptSays("WithdrawlBurmese", WalletTexts::InsufficientBalance));
    RunFor(2.2);
    EXPECT_TRUE(Shown("UserMenu.WithdrawlSettingPanel1"));
    // The amount stays as typed, so the player can correct it and try again.
    EXPECT_EQ(Field("WithdrawlBurmese.Amount"), "1000000");
    EXPECT_FALSE(Shown("WithdrawlBurmese.LoadingPanel"));
}

TEST_F(Withdrawal, BankCardRemembersOneFilledFieldAndRefusesTwoEmpty) {
    OpenLobby();
    OpenPanel();
    TapAndSettle("UserMenu.WithdrawlSettinngShowPopup2");
    ASSERT_TRUE(Shown("UserMenu.WithdrawlSettingPanel2"));
    TapAndSettle("BankCardPanel.ConfirmBank", 0.05);
    EXPECT_TRUE(Shown("BankCardPanel.errorText"));
    // The key is still missing, which differs from the empty string that a half-filled binding
    // stores below.
    EXPECT_EQ(Setting("BankName"), "<absent>");

    Type("BankCardPanel.BankNameinputField", "မောင်မောင်");
    Get("BankCardPanel.paymentDropdown")->GetComponent<engine::Dropdown>()->SetValue(1);
    TapAndSettle("BankCardPanel.ConfirmBank");
    EXPECT_EQ(Setting("BankName"), "မောင်မောင်");
    // One filled field is enough to bind, and the empty one is then stored as an empty string.
    EXPECT_EQ(Setting("PhoneNumber"), "");
    EXPECT_EQ(eng->settings().GetInt("PaymentMethodKey", -1), 1);
    EXPECT_FALSE(Shown("UserMenu.WithdrawlSettingPanel2"));
    // The label holds the converted display form, while the settings keep the text as typed.
    EXPECT_EQ(TextOf("BankCardPanel.BankAccount"), BurmeseText::DisplayForm("မောင်မောင်"));
    Withdraw("1000");
    EXPECT_TRUE(PromptSays("WithdrawlBurmese", WalletTexts::TypeThePhone));
}

// Two quick presses leave one error text that pops in again from nothing at the second
// press and hides 2 s after that pop-in ends.
TEST_F(Withdrawal, RepeatedBindPressesRestartTheErrorPop) {
    OpenLobby();
    OpenPanel();
    TapAndSettle("UserMenu.WithdrawlSettinngShowPopup2");
    engine::GameObject* error = Get("BankCardPanel.errorText");
    TapAndSettle("BankCardPanel.ConfirmBank", 0.1);
    EXPECT_GT(error->rect.scale.x, 0.3f);
    // With no settling time the scale is read right at the restart. A pop that simply ran on from
    // the first press would already be above 0.3.
    TapAndSettle("BankCardPanel.ConfirmBank", 0.0);
    EXPECT_LT(error->rect.scale.x, 0.2f) << "the second press pops in from the start";
    RunFor(0.2);
    EXPECT_EQ(error->rect.scale.x, 1.0f);
    // About 2.1 s have now passed since the second press and 2.2 s since the first; the next wait
    // goes past the pop-in plus its 2 s.
    RunFor(1.9);
    EXPECT_TRUE(error->activeSelf()) << "hidden too early: the first pop's timer ran on";
    RunFor(0.2);
    EXPECT_FALSE(error->activeSelf());
    EXPECT_EQ(BurmeseText::DisplayForm(WalletTexts::BankCardError), TextOf("BankCardPanel.errorText"));
}

}  // namespace
}  // namespace wallettest

namespace wallettest {
namespace {

// The panel shows the payout account the request will use, name and number together: each
// time it is shown, and at once after a rebinding.
TEST_F(Withdrawal, PanelShowsTheStoredAccountEachTimeAndAfterRebinding) {
    OpenLobby();
    Remember("မောင်မောင်", "0911");
    OpenPanel();
    EXPECT_EQ(TextOf("BankCardPanel.BankAccount"), BurmeseText::DisplayForm("မောင်မောင်"));
    EXPECT_EQ(TextOf("WithdrawlBurmese.BankPhone"), "0911");
    TapAndSettle("UserMenu.WithdrawlSettinngShowPopup2");
    Type("BankCardPanel.BankNameinputField", "Ko Ko");
    Type("BankCardPanel.PhoneNumberinputField", "0922");
    TapAndSettle("BankCardPanel.ConfirmBank");
    EXPECT_EQ(TextOf("BankCardPanel.BankAccount"), "Ko Ko");
    EXPECT_EQ(TextOf("WithdrawlBurmese.BankPhone"), "0922");
    TapAndSettle("UserMenu.CloseWithdrawlPopup");
    // Stored while the panel is closed and without the bank card panel, so the labels can change
    // just by being read again on opening.
    Remember("Aye Aye", "0933");  // stored by an earlier run of the app, say
    OpenPanel();
    EXPECT_EQ(TextOf("BankCardPanel.BankAccount"), "Aye Aye");
    EXPECT_EQ(TextOf("WithdrawlBurmese.BankPhone"), "0933");
}

}  // namespace
}  // namespace wallettest
