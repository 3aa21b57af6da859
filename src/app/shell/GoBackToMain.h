#pragma once
// The lobby's tab bar stepping back: the back key (and the on-screen back buttons, through
// TestBack) closes the open sub-page, then the open tab page, and resets the tab icons.
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"

class GoBackToMain : public engine::ComponentOf<GoBackToMain> {
public:
    engine::Image* MainMenuImage = nullptr;
    std::string MainMenuSprite;
    engine::GameObject* Promotions = nullptr;
    engine::Image* PromotionsImage = nullptr;
    std::string PromotionsSprite;
    engine::GameObject* Wallet = nullptr;
    engine::Image* WalletImage = nullptr;
    std::string WalletSprite;
    engine::GameObject* Deposit = nullptr;
    engine::GameObject* DepositQuick = nullptr;
    engine::GameObject* DepositBank = nullptr;
    engine::GameObject* DepositEWallet = nullptr;
    engine::GameObject* Withdrawl = nullptr;
    engine::GameObject* WithdrawlPayment = nullptr;
    engine::GameObject* WithdrawlContinue = nullptr;
    engine::GameObject* WithdrawlDeposit = nullptr;
    engine::GameObject* WithdrawlLastPage = nullptr;
    engine::GameObject* Profile = nullptr;
    engine::Image* ProfileImage = nullptr;
    std::string ProfileSprite;
    engine::GameObject* InvitationCode = nullptr;
    engine::GameObject* ChangePassword = nullptr;
    engine::GameObject* TermsAndCondition = nullptr;
    engine::GameObject* SearchGame = nullptr;

    // When the lobby's back key handler drives this (see BackButtons::tabBar), it does not
    // also listen to the key itself.
    bool listensToBackKey = true;

    void Update() override;
    void TestBack();
    // The back key's step; false when no page was open.
    bool KeyBack() { return Step() != Closed::Nothing; }

private:
    enum class Closed { Nothing, SubPage, Promotions, Wallet, Profile };
    // One back step; says what it closed.
    Closed Step();
    void ResetHome();
};
