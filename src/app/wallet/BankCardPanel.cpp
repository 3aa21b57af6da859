#include "app/wallet/BankCardPanel.h"

#include "app/menu/UserMenu.h"
#include "app/ui/PopupAnimation.h"
#include "app/ui/WalletTexts.h"
#include "engine/SettingsStore.h"
#include "text/BurmeseText.h"

// The inputs are filled from the store once per screen and then keep what the player types.
void BankCardPanel::OnEnable() {
    if (shownBefore) return;
    shownBefore = true;
    auto& store = gameObject()->engine().settings();
    if (BankNameinputField) BankNameinputField->SetText(store.GetString("BankName", ""));
    if (PhoneNumberinputField) PhoneNumberinputField->SetText(store.GetString("PhoneNumber", ""));
    if (paymentDropdown) paymentDropdown->SetValue(store.GetInt("PaymentMethodKey", 0));
}

void BankCardPanel::ConfirmBank() {
    std::string name = BankNameinputField ? BankNameinputField->text() : "";
    std::string number = PhoneNumberinputField ? PhoneNumberinputField->text() : "";
    // One filled field is enough; the withdrawal checks catch the empty one later.
    if (name.empty() && number.empty()) return ShowError();
    auto& store = gameObject()->engine().settings();
    store.SetString("BankName", name);
    store.SetString("PhoneNumber", number);
    store.SetInt("PaymentMethodKey", paymentDropdown ? paymentDropdown->value() : 0);
    store.Flush();
    if (uM) uM->StartRoutine(uM->AnimateClose(uM->WithdrawlSettingObject2, uM->WithdrawlSettingPanel2));
    // The withdrawal panel under this one shows the new account at once.
    if (BankAccount) BankAccount->text = BurmeseText::DisplayForm(name);
    if (BankNumber) BankNumber->text = number;
}

void BankCardPanel::ShowError() {
    if (!errorText) return;
    errorText->text = BurmeseText::DisplayForm(WalletTexts::BankCardError);
    engine::GameObject* shown = errorText->gameObject();
    shown->SetActive(true);
    shown->rect.SetUniformScale(0);
    // A second press restarts the pop instead of stacking a second one.
    StopAllRoutines();
    StartRoutine(PopupAndHide());
}

engine::Task BankCardPanel::PopupAndHide() {
    engine::Ref shown(errorText ? errorText->gameObject() : nullptr);
    const auto& clock = gameObject()->engine().clock();
    double t = 0;
    while (t < 1) {
        t += clock.deltaTime * 6;
        if (engine::GameObject* o = shown.get()) o->rect.SetUniformScale(PopupAnimation::Smoothstep(static_cast<float>(t)));
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(2);
    if (engine::GameObject* o = shown.get()) o->SetActive(false);
}
