#pragma once
// The bank card panel: the payout account (holder's name, number, payment method) entered
// once and remembered in the settings store for later withdrawals.
#include "engine/Engine.h"
#include "engine/Ui.h"

class UserMenu;

class BankCardPanel : public engine::ComponentOf<BankCardPanel> {
public:
    engine::InputField* BankNameinputField = nullptr;
    engine::InputField* PhoneNumberinputField = nullptr;
    engine::Text* BankAccount = nullptr;
    // The remembered number's label on the withdrawal panel (its BankPhone).
    engine::Text* BankNumber = nullptr;
    engine::Text* errorText = nullptr;
    UserMenu* uM = nullptr;
    engine::Dropdown* paymentDropdown = nullptr;

    void OnEnable() override;
    void ConfirmBank();
    void ShowError();
    engine::Task PopupAndHide();

private:
    bool shownBefore = false;
};
