#include "app/wallet/WithdrawlBurmese.h"

#include "app/account/Login.h"
#include "app/menu/UserMenu.h"
#include "app/ui/WalletTexts.h"
#include "app/wallet/PaymentMethods.h"
#include "app/wallet/PromptPopup.h"
#include "app/wallet/WalletMessages.h"
#include "app/wallet/WholeAmount.h"
#include "engine/SettingsStore.h"
#include "text/BurmeseText.h"

namespace {
void SetBurmese(engine::Text* label, const char* text) {
    if (label) label->text = BurmeseText::DisplayForm(text);
}
}  // namespace

void WithdrawlBurmese::OnEnable() {
    if (!shownBefore) {
        shownBefore = true;
        SetLabels();
    }
    Listen();
    ShowStoredAccount();
    // A request sent before the panel was closed is still being resolved.
    SetRequesting(Requesting());
    if (lg) StartRoutine(lg->UserData());
}

// Closing the panel stops its routines: what they would have hidden goes with it. A request
// on its way goes on; its outcome is told on the lobby.
void WithdrawlBurmese::OnDisable() {
    if (LoadingPanel) LoadingPanel->SetActive(false);
    if (PromptPanel) PromptPanel->SetActive(false);
    if (PromptPanelText) PromptPanelText->text.clear();
}

void WithdrawlBurmese::Listen() {
    if (!requests) return;
    requests->Listen(MoneyRequests::Kind::Withdrawal, this, [this](const MoneyRequests::Report& r) { OnOutcome(r); });
}

void WithdrawlBurmese::SetLabels() {
    SetBurmese(AmountText, WalletTexts::Money);
    SetBurmese(BankText, WalletTexts::Bank);
    SetBurmese(BindBankText, WalletTexts::BindBankCard);
    SetBurmese(WithdrawlAmountText, WalletTexts::WithdrawalAmount);
    SetBurmese(Confrim, WalletTexts::ToConfirm);
    SetBurmese(Name, WalletTexts::Name);
    SetBurmese(Phone, WalletTexts::PhoneNumber);
    SetBurmese(bank, WalletTexts::BankAccount);
    SetBurmese(Confirmbank, WalletTexts::Bind);
}

// The payout account the request will use, as stored: name and number together, every time
// the panel is shown (after a restart, after a rebinding).
void WithdrawlBurmese::ShowStoredAccount() {
    auto& store = gameObject()->engine().settings();
    if (BankPhone) BankPhone->text = store.GetString("PhoneNumber", "");
    if (BankAccountName) BankAccountName->text = BurmeseText::DisplayForm(store.GetString("BankName", ""));
}

void WithdrawlBurmese::WithdrawMoney() {
    if (Requesting()) return;
    std::optional<std::int32_t> amount = WholeAmount(Amount ? Amount->text() : "");
    if (!amount) return ShowPrompt(WalletTexts::TypeTheAmount);
    if (*amount < MinimumAmount) return ShowPrompt(WalletTexts::BelowMinimum);
    auto& store = gameObject()->engine().settings();
    std::string phone = store.GetString("PhoneNumber", "");
    if (phone.empty()) return ShowPrompt(WalletTexts::TypeThePhone);
    std::string name = store.GetString("BankName", "");
    if (name.empty()) return ShowPrompt(WalletTexts::TypeTheAccount);
    const PaymentMethod& method = PaymentMethodAt(store.GetInt("PaymentMethodKey", 0));
    if (LoadingPanel) LoadingPanel->SetActive(true);
    WithdrawMoney(*amount, method.backendId, phone, name);
}

void WithdrawlBurmese::WithdrawMoney(int amount, int paymentMethodDetailId, const std::string& userAccountNumber,
                                     const std::string& userAccountName) {
    net::WithdrawlReq req;
    req.amount = amount;
    req.paymentMethodId = paymentMethodDetailId;
    req.accountNumber = userAccountNumber;
    req.accountName = userAccountName;
    StartRoutine(WithdrawMoney(std::move(req)));
    SetRequesting(Requesting());
    if (!Requesting() && LoadingPanel) LoadingPanel->SetActive(false);
}

bool WithdrawlBurmese::Requesting() const { return requests && requests->Busy(MoneyRequests::Kind::Withdrawal); }

void WithdrawlBurmese::SetRequesting(bool on) {
    if (ConfirmButton) ConfirmButton->interactable = !on;
    if (on && LoadingPanel) LoadingPanel->SetActive(true);
}

void WithdrawlBurmese::OnOutcome(const MoneyRequests::Report& report) {
    using Outcome = MoneyRequests::Outcome;
    if (report.outcome == Outcome::Checking) {
        // No answer yet: not a failure. The spinner stays until the real outcome is known.
        ShowPrompt(WalletTexts::Checking);
        return;
    }
    SetRequesting(false);
    if (LoadingPanel) LoadingPanel->SetActive(false);
    if (report.outcome == Outcome::Refused) {
        // The panel stays open with the amount as typed.
        ShowPrompt(WalletMessages::ForRefusal(report.errorCode, report.status, WalletTexts::WithdrawalFailed));
        return;
    }
    ShowPrompt(WalletTexts::WithdrawalSucceeded, true);
}

void WithdrawlBurmese::ShowPrompt(const char* message, bool success) {
    if (!PromptPanel) return;
    PromptPopup::Prepare(PromptPanel, PromptPanelText, message);
    if (success)
        StartRoutine(AnimatePopUpWin(PromptPanel, PromptPanel));
    else
        StartRoutine(AnimatePopUp(PromptPanel, PromptPanel));
}

engine::Task WithdrawlBurmese::AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj) {
    return PromptPopup::Open(obj, openobj, animationDuration, [this, obj] { StartRoutine(AnimateClose(obj, obj)); });
}

engine::Task WithdrawlBurmese::AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject) {
    return PromptPopup::Close(animateobj, closeobject, PromptPanelText, animationDuration);
}

engine::Task WithdrawlBurmese::AnimatePopUpWin(engine::GameObject* obj, engine::GameObject* openobj) {
    return PromptPopup::Open(obj, openobj, animationDuration, [this, obj] { StartRoutine(AnimateCloseWin(obj, obj)); });
}

engine::Task WithdrawlBurmese::AnimateCloseWin(engine::GameObject* animateobj, engine::GameObject* closeobject) {
    // Awaited, not started separately, so the menu's panel begins to close only after the prompt
    // is hidden.
    co_await AnimateClose(animateobj, closeobject);
    // Runs as a routine of Um, so disabling this panel does not by itself cut it short.
    if (Um) Um->StartRoutine(Um->AnimateClose(Um->WithdrawlSettingObject1, Um->WithdrawlSettingPanel1));
}
