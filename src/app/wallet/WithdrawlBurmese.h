#pragma once
// The withdrawal panel: checks the typed amount and the remembered payout account, then asks
// the backend to pay out. The backend decides whether the balance covers it.
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "app/wallet/MoneyRequests.h"
#include "net/records/WalletRecords.h"

class UserMenu;
class Login;

class WithdrawlBurmese : public engine::ComponentOf<WithdrawlBurmese> {
public:
    engine::Text* AmountText = nullptr;
    engine::Text* BankText = nullptr;
    engine::Text* BindBankText = nullptr;
    engine::Text* WithdrawlAmountText = nullptr;
    engine::Text* Confrim = nullptr;
    engine::Text* Name = nullptr;
    engine::Text* Phone = nullptr;
    engine::Text* bank = nullptr;
    engine::Text* Confirmbank = nullptr;
    engine::Text* BankPhone = nullptr;
    engine::InputField* Amount = nullptr;
    engine::GameObject* PromptPanel = nullptr;
    engine::Text* PromptPanelText = nullptr;
    engine::GameObject* LoadingPanel = nullptr;
    UserMenu* Um = nullptr;
    Login* lg = nullptr;
    float animationDuration = 0.3f;
    // Display fields of the screen design, not written here.
    engine::Text* CurrentB = nullptr;
    engine::Text* CurrentBalance = nullptr;
    engine::Text* amt = nullptr;
    // The confirm button: disabled while a request is on its way, so a second press sends nothing.
    engine::Button* ConfirmButton = nullptr;
    // The remembered holder's name beside BankPhone (the bank card panel's BankAccount label).
    engine::Text* BankAccountName = nullptr;
    // Sends the request and learns its outcome, also when this panel is closed meanwhile.
    MoneyRequests* requests = nullptr;

    static constexpr int MinimumAmount = 1000;

    void OnEnable() override;
    void OnDisable() override;

    void WithdrawMoney();
    void WithdrawMoney(int amount, int paymentMethodDetailId, const std::string& userAccountNumber,
                       const std::string& userAccountName);
    engine::Task WithdrawMoney(net::WithdrawlReq reqData);

    engine::Task AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj);
    engine::Task AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject);
    engine::Task AnimatePopUpWin(engine::GameObject* obj, engine::GameObject* openobj);
    engine::Task AnimateCloseWin(engine::GameObject* animateobj, engine::GameObject* closeobject);

    bool Requesting() const;

private:
    void SetLabels();
    void ShowStoredAccount();
    void Listen();
    void OnOutcome(const MoneyRequests::Report& report);
    void ShowPrompt(const char* message, bool success = false);
    void SetRequesting(bool on);

    bool shownBefore = false;
};
