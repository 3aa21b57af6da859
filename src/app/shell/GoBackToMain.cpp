/*
 * Closes one open page per call and reports which kind it was. Step does the closing for both
 * callers: the key path restores only the home icon, while TestBack uses the returned value to
 * restore the closed tab's icon too. Inner pages are tested before the page that holds them, so
 * stepping back goes from the inside out.
 */
#include "app/shell/GoBackToMain.h"

namespace {

bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
void Hide(engine::GameObject* o) {
    if (o) o->SetActive(false);
}
void Show(engine::GameObject* o) {
    if (o) o->SetActive(true);
}
void Put(engine::Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

}  // namespace

void GoBackToMain::Update() {
    // The key resets only the home icon.
    if (listensToBackKey && gameObject()->engine().input().BackPressed()) Step();
}

void GoBackToMain::TestBack() {
    // Step has already hidden the page and set the home icon; a sub-page leaves its tab open, so
    // no icon changes.
    switch (Step()) {
    case Closed::Promotions: Put(PromotionsImage, PromotionsSprite); break;
    case Closed::Wallet: Put(WalletImage, WalletSprite); break;
    case Closed::Profile: Put(ProfileImage, ProfileSprite); break;
    case Closed::SubPage:
    case Closed::Nothing: break;
    }
}

void GoBackToMain::ResetHome() { Put(MainMenuImage, MainMenuSprite); }

GoBackToMain::Closed GoBackToMain::Step() {
    if (Shown(SearchGame)) {
        Hide(SearchGame);
        return Closed::SubPage;
    }
    if (Shown(Promotions)) {
        Hide(Promotions);
        ResetHome();
        return Closed::Promotions;
    }
    if (Shown(Wallet)) {
        // Hides the deposit page only when one of its methods is shown; otherwise the wallet
        // itself may close below.
        if (Shown(Deposit) && (Shown(DepositQuick) || Shown(DepositBank) || Shown(DepositEWallet))) {
            Hide(Deposit);
            return Closed::SubPage;
        }
        if (Shown(Withdrawl)) {
            if (Shown(WithdrawlPayment)) {
                Hide(Withdrawl);
                return Closed::SubPage;
            }
            // The last withdrawal page goes back to the payment page, so leaving from there takes
            // another press.
            if (Shown(WithdrawlLastPage)) {
                Show(WithdrawlPayment);
                Show(WithdrawlContinue);
                Hide(WithdrawlLastPage);
                Hide(WithdrawlDeposit);
                return Closed::SubPage;
            }
        }
        Hide(Wallet);
        ResetHome();
        return Closed::Wallet;
    }
    if (Shown(Profile)) {
        for (engine::GameObject* page : {InvitationCode, ChangePassword, TermsAndCondition}) {
            if (!Shown(page)) continue;
            Hide(page);
            return Closed::SubPage;
        }
        Hide(Profile);
        ResetHome();
        return Closed::Profile;
    }
    // KeyBack turns this into false, which lets its caller go on to its own next step.
    return Closed::Nothing;
}
