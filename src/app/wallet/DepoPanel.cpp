#include "app/wallet/DepoPanel.h"

#include "app/account/Login.h"
#include "app/menu/UserMenu.h"
#include "app/ui/WalletTexts.h"
#include "app/wallet/PaymentMethods.h"
#include "app/wallet/PromptPopup.h"
#include "app/wallet/WalletMessages.h"
#include "app/wallet/WholeAmount.h"
#include "text/BurmeseText.h"

DepoPanel::DepoPanel() : accounts(kPaymentMethods.size()) {
    for (const PaymentMethod& method : kPaymentMethods) DepoSprite.emplace_back(method.logo);
}

void DepoPanel::OnEnable() {
    Listen();
    SetAccountsLoaded(false);
    StartRoutine(DepositAccounts());
    if (lg) StartRoutine(lg->UserData());
    if (LoadingPanel) LoadingPanel->SetActive(true);
    ChooseKpay();
    // A report sent before the panel was closed is still being resolved.
    SetReporting(Reporting());
    if (shownBefore) return;
    shownBefore = true;
    if (AnnounceText) AnnounceText->text = BurmeseText::DisplayForm(WalletTexts::Announce);
    ChooseKpay();
}

// Closing the panel stops its routines: what they would have hidden goes with it. A report on
// its way goes on; its outcome is told on the lobby.
void DepoPanel::OnDisable() {
    if (LoadingPanel) LoadingPanel->SetActive(false);
    if (PromptPanel) PromptPanel->SetActive(false);
    if (PromptPanelText) PromptPanelText->text.clear();
}

void DepoPanel::Listen() {
    if (!requests) return;
    requests->Listen(MoneyRequests::Kind::Deposit, this, [this](const MoneyRequests::Report& r) { OnOutcome(r); });
}

void DepoPanel::ChooseMethod(std::size_t row) {
    if (row >= kPaymentMethods.size()) return;
    chosen = row;
    id = kPaymentMethods[row].backendId;
    if (Depoimage && row < DepoSprite.size()) Depoimage->sprite = DepoSprite[row];
    // The service name and its two blanks stay as they are; only the Burmese word converts.
    if (DepositText)
        DepositText->text = std::string(kPaymentMethods[row].shownName) + "  " + BurmeseText::DisplayForm(WalletTexts::FillIn);
}

void DepoPanel::SetDepositAmount(int amount) {
    if (DepositAmountInput) DepositAmountInput->SetText(std::to_string(amount));
    amounts = amount;
}

// The field's text is what is checked and what is sent, so the amount label, the amount
// sent and the field always agree, whether a preset filled it or the player typed it.
void DepoPanel::ConfirmNext() {
    if (!accountsLoaded) return;
    std::string typed = DepositAmountInput ? DepositAmountInput->text() : std::to_string(amounts);
    std::optional<std::int32_t> amount = WholeAmount(typed);
    if (!amount) {
        ShowPrompt(WalletTexts::TypeTheAmount);
        return;
    }
    if (*amount < MinimumAmount) {
        ShowPrompt(WalletTexts::DepositBelowMinimum);
        return;
    }
    amounts = *amount;
    ShowAccount();
    if (Um) Um->DepositSettinngShowPopup2();
    if (DepositAmount) DepositAmount->text = std::to_string(amounts);
}

// The receiving account of the chosen service; holder names may be Burmese, drawn in the
// display form like the client's own texts (the copy buttons copy them as received).
void DepoPanel::ShowAccount() {
    if (BankName) BankName->text = BurmeseText::DisplayForm(Chosen().name);
    if (BankNumber) BankNumber->text = Chosen().number;
}

void DepoPanel::SetAccountsLoaded(bool loaded) {
    accountsLoaded = loaded;
    if (NextButton) NextButton->interactable = loaded;
}

void DepoPanel::CopyName() { Copy(Chosen().name); }
void DepoPanel::CopyNumber() { Copy(Chosen().number); }

void DepoPanel::Copy(const std::string& text) {
    gameObject()->engine().clipboard().SetText(text);
    if (!CopiedNote) return;
    // Shown again from the start: its auto-close counts from each showing.
    CopiedNote->SetActive(false);
    // Brings the note back to full size, whatever scale it was left at.
    CopiedNote->rect.SetUniformScale(1);
    CopiedNote->SetActive(true);
}

void DepoPanel::DepositMoney() {
    if (Reporting()) return;
    if (LoadingPanel) LoadingPanel->SetActive(true);
    DepositMoney(amounts, id, PayerAccountNumber, DepositerName ? DepositerName->text() : "",
                 LastDigits ? LastDigits->text() : "");
}

void DepoPanel::DepositMoney(int amount, int paymentMethodDetailId, const std::string& accountNumber,
                             const std::string& accountName, const std::string& transactionCode) {
    net::DepositReq req;
    req.amount = amount;
    req.paymentMethodDetailId = paymentMethodDetailId;
    req.accountNumber = accountNumber;
    req.accountName = accountName;
    req.transactionCode = transactionCode;
    StartRoutine(DepositMoney(std::move(req)));
    SetReporting(Reporting());
    if (!Reporting() && LoadingPanel) LoadingPanel->SetActive(false);
}

bool DepoPanel::Reporting() const { return requests && requests->Busy(MoneyRequests::Kind::Deposit); }

void DepoPanel::SetReporting(bool on) {
    if (ConfirmButton) ConfirmButton->interactable = !on;
    if (on && LoadingPanel) LoadingPanel->SetActive(true);
}

void DepoPanel::OnOutcome(const MoneyRequests::Report& report) {
    using Outcome = MoneyRequests::Outcome;
    if (report.outcome == Outcome::Checking) {
        // No answer yet: not a failure. The spinner stays until the real outcome is known.
        ShowPrompt(WalletTexts::Checking);
        return;
    }
    SetReporting(false);
    if (LoadingPanel) LoadingPanel->SetActive(false);
    if (report.outcome == Outcome::Refused) {
        // The confirmation panel stays open with what the player typed.
        ShowPrompt(WalletMessages::ForRefusal(report.errorCode, report.status, WalletTexts::DepositFailed));
        return;
    }
    if (Um) Um->StartRoutine(Um->AnimateClose(Um->DepositSettingObject2, Um->DepsoitSettingPanel2));
    // Accepted is not credited: the backend credits the money once it has checked the payment.
    ShowPrompt(report.transactionStatus == "SUCCESS" ? WalletTexts::DepositSucceeded : WalletTexts::DepositPending);
}

void DepoPanel::ShowPrompt(const char* message) {
    if (!PromptPanel) return;
    PromptPopup::Prepare(PromptPanel, PromptPanelText, message);
    StartRoutine(AnimatePopUp(PromptPanel, PromptPanel));
}

engine::Task DepoPanel::AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj) {
    return PromptPopup::Open(obj, openobj, animationDuration, [this, obj] { StartRoutine(AnimateClose(obj, obj)); });
}

engine::Task DepoPanel::AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject) {
    return PromptPopup::Close(animateobj, closeobject, PromptPanelText, animationDuration);
}
