// The deposit panel and its confirmation panel in the real lobby against a scripted backend.
#include <nlohmann/json.hpp>

#include "WalletFixture.h"
#include "app/ui/WalletTexts.h"
#include "app/wallet/DepoPanel.h"
#include "app/wallet/PaymentMethods.h"
#include "platform/headless/HeadlessPlatform.h"

namespace wallettest {
namespace {

// Adds the deposit panel and the clipboard to the wallet fixture. The tests work the screen
// through names such as "DepoPanel.ConfirmNext", then check what is shown and what the scripted
// backend was sent.
class Deposit : public WalletTest {
protected:
    // Needs an open lobby: at(0) finds nothing before the panel exists.
    DepoPanel& Panel() const { return *eng->FindComponents<DepoPanel>().at(0); }
    std::string Clipboard() const { return eng->clipboard().GetText(); }
};

TEST_F(Deposit, NextChecksTheMinimumOnTheAmountShown) {
    OpenLobby();
    OpenDeposit();
    // The valid preset comes first, so the refusal below proves that the typed 2999 has replaced
    // it.
    TapAndSettle("DepoPanel.SetDepositAmount(3000)", 0.05);
    Type("DepoPanel.DepositAmountInput", "2999");
    TapAndSettle("DepoPanel.ConfirmNext");
    EXPECT_FALSE(Shown("UserMenu.DepsoitSettingPanel2")) << "2999 must not pass";
    EXPECT_TRUE(PromptSays("DepoPanel", WalletTexts::DepositBelowMinimum)) << "below the minimum says so";

    struct Case {
        const char* typed;
    };
    // Letters, nothing, a fraction, and eleven digits, which is more than a 32-bit integer holds.
    // They must give the prompt to type an amount, not the one about the minimum.
    for (const Case& c : {Case{"12a"}, Case{""}, Case{"1.5"}, Case{"99999999999"}}) {
        Type("DepoPanel.DepositAmountInput", c.typed);
        TapAndSettle("DepoPanel.ConfirmNext", 0.35);
        EXPECT_FALSE(Shown("UserMenu.DepsoitSettingPanel2")) << c.typed;
        EXPECT_TRUE(PromptSays("DepoPanel", WalletTexts::TypeTheAmount)) << c.typed;
        // Gives the prompt time to go, as the next case expects the same text and could otherwise
        // pass on this one.
        RunFor(2.0);
    }

    // Exactly 3000 passes where 2999 did not, so the minimum itself is allowed. It also shows that
    // a preset works again after unusable input.
    TapAndSettle("DepoPanel.SetDepositAmount(3000)", 0.05);
    TapAndSettle("DepoPanel.ConfirmNext");
    ASSERT_TRUE(Shown("UserMenu.DepsoitSettingPanel2"));
    EXPECT_EQ(TextOf("DepoPanel.DepositAmount"), "3000");
    EXPECT_EQ(Panel().amounts, 3000);
}

// A typed amount is what the label shows and what is sent, not an earlier preset.
TEST_F(Deposit, TypedAmountIsShownAndSent) {
    OpenLobby();
    OpenDeposit();
    TapAndSettle("DepoPanel.SetDepositAmount(3000)", 0.05);
    Type("DepoPanel.DepositAmountInput", "7500");
    TapAndSettle("DepoPanel.ConfirmNext");
    EXPECT_EQ(TextOf("DepoPanel.DepositAmount"), "7500");
    TapAndSettle("DepoPanel.DepositMoney");
    // An assertion rather than an expectation, because the next line reads entry 0.
    ASSERT_EQ(Sent(kDeposit), 1u);
    // Compared as JSON, so the amount has to be the number 7500; the string "7500" would fail.
    EXPECT_EQ(nlohmann::json::parse(backend.RequestsTo(kDeposit)[0].body)["amount"], 7500);
}

// Entry 0 is Kpay's account and entry 1 Wave's, whatever ids the answer gives them; the
// report names the service by 1 or 2, in member order.
TEST_F(Deposit, ChosenServiceDecidesAccountAndReport) {
    struct Case {
        const char* choose;
        const char* name;
        const char* number;
        int id;
    };
    OpenLobby();
    // Both services are tried in one lobby session, so the second pass also shows that nothing of
    // the first one sticks.
    for (const Case& c : {Case{"DepoPanel.ChooseKpay", "Daw Aye", "0977", 1}, Case{"DepoPanel.ChooseWave", "U Kyaw", "0988", 2}}) {
        OpenDeposit();
        TapAndSettle(c.choose, 0.05);
        TapAndSettle("DepoPanel.SetDepositAmount(5000)", 0.05);
        TapAndSettle("DepoPanel.ConfirmNext");
        EXPECT_EQ(TextOf("DepoPanel.BankName"), c.name);
        EXPECT_EQ(TextOf("DepoPanel.BankNumber"), c.number);
        TapAndSettle("DepoPanel.CopyNumber", 0.05);
        EXPECT_EQ(Clipboard(), c.number);
        Type("DepoPanel.DepositerName", "မောင် Mg");
        Type("DepoPanel.LastDigits", "123456");
        TapAndSettle("DepoPanel.DepositMoney");
        // The reports of both passes pile up in the backend, so the latest one belongs to this
        // pass.
        auto reports = backend.RequestsTo(kDeposit);
        ASSERT_FALSE(reports.empty());
        // Compared as text, which fixes the order of the fields as well. The amount and the id are
        // numbers, the digits typed by the player stay a string, and the Burmese name goes out as
        // typed, without escapes.
        EXPECT_EQ(reports.back().body, std::string(R"({"amount":5000,"paymentMethodDetailId":)") + std::to_string(c.id) +
                                           R"(,"accountNumber":"09123456789","accountName":"မောင် Mg","transactionCode":"123456"})");
        EXPECT_EQ(reports.back().Header("Content-Type"), "application/json");
        EXPECT_FALSE(Shown("UserMenu.DepsoitSettingPanel2")) << "a successful report closes the confirmation";
        EXPECT_TRUE(PromptSays("DepoPanel", WalletTexts::DepositPending)) << "accepted, not yet credited";
        // Long enough for the prompt to hide itself; its text must be cleared too.
        RunFor(2.2);
        EXPECT_FALSE(Shown("DepoPanel.PromptPanel"));
        EXPECT_EQ(TextOf("DepoPanel.PromptPanelText"), "");
        // The next pass opens the panel anew, which puts the choice back to Kpay.
        TapAndSettle("UserMenu.CloseDepositPopup");
    }
}

TEST_F(Deposit, EachShowingResetsToKpayAndRefreshesTheBalance) {
    OpenLobby();
    // Opening the lobby may fetch the profile as well, so the check below counts from here. The
    // accounts are checked as a plain total of 2, which means that the lobby alone asks for none.
    std::size_t profileFetches = Sent(kMe);
    OpenDeposit();
    // Moves away from the default, so that the id of 1 after reopening can only come from the
    // reset.
    TapAndSettle("DepoPanel.ChooseWave", 0.05);
    EXPECT_EQ(Panel().id, 2);
    EXPECT_EQ(Get("DepoPanel.Depoimage")->GetComponent<engine::Image>()->sprite, "logo_wave");
    TapAndSettle("UserMenu.CloseDepositPopup");
    OpenDeposit();
    EXPECT_EQ(Panel().id, 1);
    // The display form applies to the Burmese part; the service name and its two spaces stay as
    // they are.
    EXPECT_EQ(TextOf("DepoPanel.DepositText"), "Kpay  " + BurmeseText::DisplayForm(WalletTexts::FillIn));
    EXPECT_EQ(Sent(kMe), profileFetches + 2);
    EXPECT_EQ(Sent(kAccounts), 2u);
}

TEST_F(Deposit, SingleEntryAnswerKeepsWaveAndSaysTheConnectionFailed) {
    // An answer with one account where the panel expects two.
    backend.Set(kAccounts, {200, AccountsData(1)});
    OpenLobby();
    // A planted name tells an entry that was left alone from one that was cleared.
    Panel().accounts[1].name = "old";
    OpenDeposit();
    // The first entry is taken over even though the answer as a whole counts as failed.
    EXPECT_EQ(Panel().KpayName(), "Daw Aye");
    EXPECT_EQ(Panel().WaveName(), "old");
    EXPECT_FALSE(Shown("DepoPanel.LoadingPanel"));
    EXPECT_TRUE(PromptSays("DepoPanel", WalletTexts::ConnectionFailed));
    EXPECT_TRUE(log.Contains("Failed to parse response: ")) << log.All();
}

TEST_F(Deposit, CopyBeforeAnyAnswerCopiesNothing) {
    backend.Set(kAccounts, {500, "{}"});
    OpenLobby();
    // Something must be on the clipboard beforehand: the empty result then shows that the copy
    // overwrote it with an empty name, rather than doing nothing.
    eng->clipboard().SetText("earlier");
    OpenDeposit();
    Panel().CopyName();
    EXPECT_EQ(Clipboard(), "");
}

// A second press while the report is on its way sends nothing; a refusal keeps the
// confirmation panel open with what was typed.
TEST_F(Deposit, SecondPressSendsNothingAndFailureKeepsTheInputs) {
    backend.Set(kDeposit, {400, R"({"errorCode":"SOMETHING_ELSE","message":"no"})"});
    OpenLobby();
    OpenConfirmation(5000);
    Type("DepoPanel.DepositerName", "Mg Mg");
    Type("DepoPanel.LastDigits", "654321");
    // Both presses fall before the refusal is handled, and the count below must still be 1.
    DoubleTap("DepoPanel.DepositMoney");
    RunFor(0.5);
    EXPECT_EQ(Sent(kDeposit), 1u);
    // The button works again after the refusal, so the player can retry without typing anything
    // anew.
    EXPECT_TRUE(Get("DepoPanel.DepositMoney")->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(Shown("UserMenu.DepsoitSettingPanel2"));
    EXPECT_TRUE(PromptSays("DepoPanel", WalletTexts::DepositFailed));
    EXPECT_EQ(Field("DepoPanel.DepositerName"), "Mg Mg");
    EXPECT_EQ(Field("DepoPanel.LastDigits"), "654321");
    EXPECT_TRUE(log.Contains("Status Code: 400")) << log.All();
}

}  // namespace
}  // namespace wallettest

namespace wallettest {
namespace {

// The confirmation never shows a receiving account from before, or none: Next waits for this
// showing's answer, and the account shown is the one that came.
TEST_F(Deposit, NextWaitsForTheReceivingAccounts) {
    backend.Set(kAccounts, {200, AccountsData(), "application/json", 900});
    OpenLobby();
    // A short settle, so that the checks below run while the accounts are still on their way.
    TapAndSettle("UserMenu.DepositSettinngShowPopup", 0.3);
    TapAndSettle("DepoPanel.SetDepositAmount(5000)", 0.05);
    EXPECT_FALSE(Get("DepoPanel.ConfirmNext")->GetComponent<engine::Button>()->interactable);
    // Pressed all the same: a disabled button must not open the confirmation.
    TapAndSettle("DepoPanel.ConfirmNext", 0.2);
    EXPECT_FALSE(Shown("UserMenu.DepsoitSettingPanel2")) << "no account yet";
    // Waits for the button itself instead of a fixed time, and stops the test if it is not
    // enabled.
    ASSERT_TRUE(Until([&] { return Get("DepoPanel.ConfirmNext")->GetComponent<engine::Button>()->interactable; }));
    TapAndSettle("DepoPanel.ConfirmNext");
    ASSERT_TRUE(Shown("UserMenu.DepsoitSettingPanel2"));
    EXPECT_EQ(TextOf("DepoPanel.BankName"), "Daw Aye");
    EXPECT_EQ(TextOf("DepoPanel.BankNumber"), "0977");
}

// A holder's name in Burmese comes as Unicode: shown in the display form, copied as it came.
TEST_F(Deposit, BurmeseHolderNameIsShownInTheDisplayForm) {
    std::string name = "ဒေါ်အေးအေး";
    // Both entries are given, because an answer with one counts as a failed connection. The ids 5
    // and 6 play no part in which account is shown; the position does.
    backend.Set(kAccounts, {200, Envelope(R"([{"id":5,"paymentName":"KPay","imgUrl":"","paymentNumber":"0977","paymentAdminName":")" +
                                          name + R"(","paymentType":"KPAY","status":"ACTIVE"},{"id":6,"paymentName":"Wave","imgUrl":"","paymentNumber":"0988","paymentAdminName":"U Kyaw","paymentType":"WAVE","status":"ACTIVE"}])")});
    OpenLobby();
    OpenConfirmation(5000);
    EXPECT_EQ(TextOf("DepoPanel.BankName"), BurmeseText::DisplayForm(name));
    TapAndSettle("DepoPanel.CopyName", 0.05);
    // The clipboard must hold the name as the backend sent it, not the converted text on the
    // label.
    EXPECT_EQ(eng->clipboard().GetText(), name);
}

}  // namespace
}  // namespace wallettest

namespace wallettest {
namespace {

// The services come from one table: each row has its button, its logo, its receiving account
// (the answer's entry at its position), its backend id and its entry in the bank card list.
TEST_F(Deposit, EveryPaymentMethodRowIsOfferedWhole) {
    OpenLobby();
    OpenDeposit();
    auto* dropdown = Get("BankCardPanel.paymentDropdown")->GetComponent<engine::Dropdown>();
    // Stops here on a mismatch, since the loop indexes the options by row.
    ASSERT_EQ(dropdown->options.size(), kPaymentMethods.size());
    // The account holders in the order of the table. A further payment method needs its name here
    // and its account in the scripted answer, as the loop reads one per row.
    const char* names[] = {"Daw Aye", "U Kyaw"};
    for (std::size_t row = 0; row < kPaymentMethods.size(); ++row) {
        const PaymentMethod& method = kPaymentMethods[row];
        // Names the service in the message of any failure within this pass.
        SCOPED_TRACE(method.listName);
        TapAndSettle(std::string("DepoPanel.") + method.chooseOperation, 0.05);
        EXPECT_EQ(Panel().id, method.backendId);
        EXPECT_EQ(Get("DepoPanel.Depoimage")->GetComponent<engine::Image>()->sprite, method.logo);
        EXPECT_EQ(Panel().accounts[row].name, names[row]);
        EXPECT_EQ(dropdown->options[row], method.listName);
    }
}

}  // namespace
}  // namespace wallettest
