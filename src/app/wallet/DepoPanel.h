#pragma once
// The deposit flow: choose Kpay or Wave and an amount, see the receiving account the backend
// names, then report the payment with the payer's name and the receipt's last six digits.
// The client moves no money; it learns only whether the report was accepted.
#include <array>
#include <vector>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "app/wallet/MoneyRequests.h"
#include "net/records/WalletRecords.h"

class UserMenu;
class Login;

class DepoPanel : public engine::ComponentOf<DepoPanel> {
public:
    engine::Image* Depoimage = nullptr;
    // The services' logos and receiving accounts, one per row of kPaymentMethods.
    std::vector<std::string> DepoSprite;
    engine::Text* Amount = nullptr;  // declared by the screen design, not written here
    engine::Text* DepositText = nullptr;
    engine::InputField* DepositAmountInput = nullptr;
    engine::Text* BankName = nullptr;
    engine::Text* BankNumber = nullptr;
    engine::InputField* LastDigits = nullptr;
    engine::InputField* DepositerName = nullptr;
    engine::Text* DepositAmount = nullptr;
    UserMenu* Um = nullptr;
    engine::Text* AnnounceText = nullptr;
    engine::GameObject* LoadingPanel = nullptr;
    engine::GameObject* PromptPanel = nullptr;
    engine::Text* PromptPanelText = nullptr;
    int id = 0;  // the chosen service's backend id; 0 until the panel is first shown
    int amounts = 0;
    struct ReceivingAccount {
        std::string name;
        std::string number;
    };
    std::vector<ReceivingAccount> accounts;
    Login* lg = nullptr;
    float animationDuration = 0.3f;
    // The confirm button: disabled while a report is on its way, so a second press sends nothing.
    engine::Button* ConfirmButton = nullptr;
    // The short "copied" note beside the copy buttons.
    engine::GameObject* CopiedNote = nullptr;
    // Next: disabled until this showing's receiving accounts have arrived, so the confirmation
    // never shows an account from before or none at all.
    engine::Button* NextButton = nullptr;
    // Sends the report and learns its outcome, also when this panel is closed meanwhile.
    MoneyRequests* requests = nullptr;

    static constexpr int MinimumAmount = 3000;
    static constexpr const char* PayerAccountNumber = "09123456789";

    void OnEnable() override;
    void OnDisable() override;

    DepoPanel();
    // The service of this row of kPaymentMethods; ChooseKpay and ChooseWave are its first two.
    void ChooseMethod(std::size_t row);
    void ChooseKpay() { ChooseMethod(0); }
    void ChooseWave() { ChooseMethod(1); }
    const std::string& KpayName() const { return accounts[0].name; }
    const std::string& KpayNumber() const { return accounts[0].number; }
    const std::string& WaveName() const { return accounts[1].name; }
    const std::string& WaveNumber() const { return accounts[1].number; }
    void SetDepositAmount(int amount);
    void ConfirmNext();
    void CopyName();
    void CopyNumber();
    void DepositMoney();
    void DepositMoney(int amount, int paymentMethodDetailId, const std::string& accountNumber,
                      const std::string& accountName, const std::string& transactionCode);
    engine::Task DepositMoney(net::DepositReq reqData);
    engine::Task DepositAccounts();

    // The prompt pop-up: in, hold 1.5 s, then AnimateClose as a routine of its own.
    engine::Task AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj);
    engine::Task AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject);

    bool Reporting() const;
    bool AccountsLoaded() const { return accountsLoaded; }

private:
    void ApplyAccounts(const std::string& body);
    void ShowAccount();
    void SetAccountsLoaded(bool loaded);
    void OnOutcome(const MoneyRequests::Report& report);
    void Listen();
    void ShowPrompt(const char* message);
    const ReceivingAccount& Chosen() const { return accounts[chosen]; }
    void Copy(const std::string& text);
    void SetReporting(bool on);

    bool shownBefore = false;
    bool accountsLoaded = false;
    std::size_t chosen = 0;
};
