/*
 * Drives the deposit panel from opening to reporting the payment. Enabling it requests the
 * receiving accounts and selects Kpay; choosing a service sets id, and ConfirmNext turns the typed
 * text into amounts and shows the matching account. DepositMoney later reads those two members, so
 * ConfirmNext has to run first for the report to carry the checked amount. The reporting flag
 * covers the time a report is under way, and prompts run as routines on this component.
 */
#include "app/wallet/DepoPanel.h"

#include "app/account/Login.h"
#include "app/menu/UserMenu.h"
#include "app/wallet/PopupAnimation.h"
#include "app/wallet/WalletTexts.h"
#include "app/wallet/WholeAmount.h"
#include "text/BurmeseText.h"

void DepoPanel::OnEnable() {
    StartRoutine(DepositAccounts());
    if (lg) StartRoutine(lg->UserData());
    if (LoadingPanel) LoadingPanel->SetActive(true);
    // A reopened panel starts on Kpay again, whatever was chosen before. This also moves id off
    // its initial 0, which stands for neither service.
    ChooseKpay();
    if (shownBefore) return;
    shownBefore = true;
    if (AnnounceText) AnnounceText->text = BurmeseText::DisplayForm(WalletTexts::Announce);
    if (DepositText) DepositText->text = "Kpay  " + BurmeseText::DisplayForm(WalletTexts::FillIn);
}

// Closing the panel stops its routines: what they would have hidden goes with it.
void DepoPanel::OnDisable() {
    // A stopped report routine never reaches its own reset, so without this the confirm button
    // would still be disabled at the next opening.
    SetReporting(false);
    if (LoadingPanel) LoadingPanel->SetActive(false);
    if (PromptPanel) PromptPanel->SetActive(false);
    if (PromptPanelText) PromptPanelText->text.clear();
}

void DepoPanel::Choose(int service, const char* serviceName) {
    id = service;
    // Service 1 takes entry 0 and service 2 takes entry 1; any other number would index outside
    // the two-entry array.
    if (Depoimage) Depoimage->sprite = DepoSprite[static_cast<std::size_t>(service - 1)];
    // The service name and its two blanks stay as they are; only the Burmese word converts.
    if (DepositText) DepositText->text = std::string(serviceName) + "  " + BurmeseText::DisplayForm(WalletTexts::FillIn);
}

void DepoPanel::ChooseKpay() { Choose(1, "Kpay"); }
void DepoPanel::ChooseWave() { Choose(2, "Wave"); }

void DepoPanel::SetDepositAmount(int amount) {
    if (DepositAmountInput) DepositAmountInput->SetText(std::to_string(amount));
    amounts = amount;
}

// The field's text is what is checked and what is sent, so the amount label, the amount
// sent and the field always agree, whether a preset filled it or the player typed it.
void DepoPanel::ConfirmNext() {
    // Without an input field, the amount last stored in amounts is checked instead.
    std::string typed = DepositAmountInput ? DepositAmountInput->text() : std::to_string(amounts);
    std::optional<std::int32_t> amount = WholeAmount(typed);
    if (!amount) {
        ShowPrompt(WalletTexts::TypeTheAmount);
        return;
    }
    // 2999 stops here without a prompt and leaves amounts as it was; 3000 goes on. Zero and
    // negative numbers parse correctly and also end here.
    if (*amount < MinimumAmount) return;
    amounts = *amount;
    if (BankName) BankName->text = id == 1 ? KpayName : WaveName;
    if (BankNumber) BankNumber->text = id == 1 ? KpayNumber : WaveNumber;
    if (Um) Um->DepositSettinngShowPopup2();
    if (DepositAmount) DepositAmount->text = std::to_string(amounts);
}

void DepoPanel::CopyName() { Copy(id == 1 ? KpayName : WaveName); }
void DepoPanel::CopyNumber() { Copy(id == 1 ? KpayNumber : WaveNumber); }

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
    // Checked before the loading panel is shown, so a repeated press changes nothing on screen
    // either.
    if (reporting) return;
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
    SetReporting(true);
    // If the routine does not start, nothing later would lower the flag, so it is lowered at once.
    if (!StartRoutine(DepositMoney(std::move(req)))) SetReporting(false);
}

// Flag and button change together here. The flag alone still stops a second report when no button
// is assigned.
void DepoPanel::SetReporting(bool on) {
    reporting = on;
    if (ConfirmButton) ConfirmButton->interactable = !on;
}

void DepoPanel::ShowPrompt(const char* message) {
    if (!PromptPanel) return;
    if (PromptPanelText) PromptPanelText->text = BurmeseText::DisplayForm(message);
    // Scaled to 0 before AnimatePopUp activates the panel, so it does not flash at its previous
    // size.
    PromptPanel->rect.SetUniformScale(0);
    StartRoutine(AnimatePopUp(PromptPanel, PromptPanel));
}

// With the default duration of 0.3 s, the prompt is gone after about 0.3 + 1.5 + 0.3 = 2.1 s.
engine::Task DepoPanel::AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj) {
    engine::Ref prompt(obj);
    if (openobj) openobj->SetActive(true);
    co_await PopupAnimation::ScaleIn(prompt, animationDuration);
    co_await engine::WaitForSeconds(1.5);
    StartRoutine(AnimateClose(obj, obj));
}

engine::Task DepoPanel::AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject) {
    // The refs are checked again after the wait, because the objects may be destroyed while the
    // animation runs.
    engine::Ref prompt(animateobj);
    engine::Ref closed(closeobject);
    co_await PopupAnimation::ScaleOut(prompt, animationDuration);
    if (engine::GameObject* o = closed.get()) o->SetActive(false);
    if (PromptPanelText) PromptPanelText->text.clear();
}
