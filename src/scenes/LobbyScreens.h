#pragma once
// Builders of the lobby's pop-up screens, each called once from the lobby scene.
#include "scenes/SceneKit.h"

class UserMenu;
class Login;
class MoneyRequests;

namespace scenes {

// The user menu, its profile, settings and service pop-ups; binds the header's profile
// button and the Profile tab.
UserMenu* BuildUserMenu(GameObject* screen);
// Deposit, withdrawal, bank card and transaction pop-ups above the user menu's; binds the
// Wallet tab. Needs BuildUserMenu first.
void BuildWallet(GameObject* screen, Login* login);

// Parts of BuildWallet.
struct WalletLayer {
    GameObject* layer;
    UserMenu* menu;
    Login* login;
    MoneyRequests* requests;
};
void BuildDeposit(const WalletLayer& w);
void BuildWithdrawal(const WalletLayer& w);
void BuildHistory(const WalletLayer& w);

}  // namespace scenes
