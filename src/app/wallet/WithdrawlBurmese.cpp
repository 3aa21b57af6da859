/*
 * Runs the withdrawal panel: it sets its labels on the first opening, checks a request and shows
 * the result prompts. WithdrawMoney without arguments validates the amount and the stored account
 * details, then passes them to the overload that builds the request and starts the sending
 * routine. The requesting flag is raised for that time and blocks a second press. Prompts come in
 * two kinds, and the success kind also closes a panel of the user menu once it has gone.
 */
#include "app/wallet/WithdrawlBurmese.h"

#include "app/account/Login.h"
#include "app/menu/UserMenu.h"
#include "app/wallet/PopupAnimation.h"
#include "app/wallet/WalletTexts.h"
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
    if (lg) StartRoutine(lg->UserData());
}

// Closing the panel stops its routines: what they would have hidden goes with it.
void WithdrawlBurmese::OnDisable() {
    // A request routine stopped by closing cannot lower the flag itself, and the button would stay
    // disabled at the next opening.
    SetRequesting(false);
    if (LoadingPanel) LoadingPanel->SetActive(false);
    if (PromptPanel) PromptPanel->SetActive(false);
    if (PromptPanelText) PromptPanelText->text.clear();
}

// Set once per screen: a later bank card change shows in BankPhone only on the next screen.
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
    // The stored number is shown as it is, without the conversion the Burmese labels go through.
    if (BankPhone) BankPhone->text = gameObject()->engine().settings().GetString("PhoneNumber", "");
}

// The checks run in order and the first that fails shows its prompt and ends the call, so the
// loading panel appears only when all have passed.
void WithdrawlBurmese::WithdrawMoney() {
    if (requesting) return;
    // A missing field reads as empty text, which gives no amount and leads to the same prompt as
    // an empty field.
    std::optional<std::int32_t> amount = WholeAmount(Amount ? Amount->text() : "");
    if (!amount) return ShowPrompt(WalletTexts::TypeTheAmount);
    // 999 is refused with a prompt, 1000 passes; negative amounts are refused here too.
    if (*amount < MinimumAmount) return ShowPrompt(WalletTexts::BelowMinimum);
    auto& store = gameObject()->engine().settings();
    std::string phone = store.GetString("PhoneNumber", "");
    if (phone.empty()) return ShowPrompt(WalletTexts::TypeThePhone);
    std::string name = store.GetString("BankName", "");
    if (name.empty()) return ShowPrompt(WalletTexts::TypeTheAccount);
    int method = store.GetInt("PaymentMethodKey", 0);
    if (LoadingPanel) LoadingPanel->SetActive(true);
    // The stored method counts from 0 and the request from 1: a stored 0 is sent as 1, a stored 1
    // as 2. With nothing stored, the default 0 is also sent as 1.
    WithdrawMoney(*amount, method + 1, phone, name);
}

void WithdrawlBurmese::WithdrawMoney(int amount, int paymentMethodDetailId, const std::string& userAccountNumber,
                                     const std::string& userAccountName) {
    net::WithdrawlReq req;
    req.amount = amount;
    req.paymentMethodId = paymentMethodDetailId;
    req.accountNumber = userAccountNumber;
    req.accountName = userAccountName;
    SetRequesting(true);
    // When the routine does not start, the flag must be lowered here, since nothing else would do
    // it before the panel closes.
    if (!StartRoutine(WithdrawMoney(std::move(req)))) SetRequesting(false);
}

void WithdrawlBurmese::SetRequesting(bool on) {
    requesting = on;
    if (ConfirmButton) ConfirmButton->interactable = !on;
}

// The success flag changes only what follows the message: both kinds look the same, but the
// winning one ends in AnimateCloseWin.
void WithdrawlBurmese::ShowPrompt(const char* message, bool success) {
    if (!PromptPanel) return;
    if (PromptPanelText) PromptPanelText->text = BurmeseText::DisplayForm(message);
    PromptPanel->rect.SetUniformScale(0);
    if (success)
        StartRoutine(AnimatePopUpWin(PromptPanel, PromptPanel));
    else
        StartRoutine(AnimatePopUp(PromptPanel, PromptPanel));
}

engine::Task WithdrawlBurmese::AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj) {
    engine::Ref prompt(obj);
    if (openobj) openobj->SetActive(true);
    co_await PopupAnimation::ScaleIn(prompt, animationDuration);
    co_await engine::WaitForSeconds(1.5);
    // Passes the prompt as both the object to shrink and the object to hide.
    StartRoutine(AnimateClose(obj, obj));
}

engine::Task WithdrawlBurmese::AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject) {
    engine::Ref prompt(animateobj);
    engine::Ref closed(closeobject);
    co_await PopupAnimation::ScaleOut(prompt, animationDuration);
    if (engine::GameObject* o = closed.get()) o->SetActive(false);
    // Cleared after hiding, so the message does not vanish while the prompt is still shrinking.
    if (PromptPanelText) PromptPanelText->text.clear();
}

engine::Task WithdrawlBurmese::AnimatePopUpWin(engine::GameObject* obj, engine::GameObject* openobj) {
    engine::Ref prompt(obj);
    if (openobj) openobj->SetActive(true);
    co_await PopupAnimation::ScaleIn(prompt, animationDuration);
    co_await engine::WaitForSeconds(1.5);
    StartRoutine(AnimateCloseWin(obj, obj));
}

engine::Task WithdrawlBurmese::AnimateCloseWin(engine::GameObject* animateobj, engine::GameObject* closeobject) {
    // Awaited, not started separately, so the menu's panel begins to close only after the prompt
    // is hidden.
    co_await AnimateClose(animateobj, closeobject);
    // Runs as a routine of Um, so disabling this panel does not by itself cut it short.
    if (Um) Um->StartRoutine(Um->AnimateClose(Um->WithdrawlSettingObject1, Um->WithdrawlSettingPanel1));
}
