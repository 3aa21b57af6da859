#include "app/wallet/DepoDrawTextToBurmese.h"

#include "app/ui/WalletTexts.h"
#include "text/BurmeseText.h"

namespace {
// Converts the text itself, so callers pass the plain constants. A label left null is skipped, so
// a screen need not have all of them.
void SetBurmese(engine::Text* label, const char* text) {
    if (label) label->text = BurmeseText::DisplayForm(text);
}
}  // namespace

// Whatever the language flag says: the wallet is always Burmese.
void DepoDrawTextToBurmese::Awake() {
    SetBurmese(Deposit, WalletTexts::Deposit);
    SetBurmese(Withdrawl, WalletTexts::Withdrawl);
    SetBurmese(Copy1, WalletTexts::Copy);
    SetBurmese(Copy2, WalletTexts::Copy);
    SetBurmese(BankAcc, WalletTexts::HolderName);
    SetBurmese(BankPhone, WalletTexts::CardNumber);
    SetBurmese(SixDigits, WalletTexts::SixDigits);
    SetBurmese(UserName, WalletTexts::PayerName);
    SetBurmese(DepoBalance, WalletTexts::DepositedAmount);
    SetBurmese(Confirm, WalletTexts::Confirmed);
}
