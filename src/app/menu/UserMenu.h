#pragma once
// The lobby's user menu: opens and closes its eight pop-ups, each a backdrop (shown and
// hidden) with a dialog (scaled in and out). Whether a pop-up is open is the visibility of
// its backdrop; the menu keeps no other state.
#include "engine/Engine.h"

class UserMenu : public engine::ComponentOf<UserMenu> {
public:
    engine::GameObject* DepsoitSettingPanel1 = nullptr;
    engine::GameObject* DepositSettingObject1 = nullptr;
    engine::GameObject* DepsoitSettingPanel2 = nullptr;
    engine::GameObject* DepositSettingObject2 = nullptr;
    engine::GameObject* WithdrawlSettingPanel1 = nullptr;
    engine::GameObject* WithdrawlSettingObject1 = nullptr;
    engine::GameObject* WithdrawlSettingPanel2 = nullptr;
    engine::GameObject* WithdrawlSettingObject2 = nullptr;
    engine::GameObject* UserSettingPanel = nullptr;
    engine::GameObject* UserSettingObject = nullptr;
    engine::GameObject* UserprofilePanel = nullptr;
    engine::GameObject* UserprofileObject = nullptr;
    engine::GameObject* ServiceSettingPanel = nullptr;
    engine::GameObject* ServiceSettingObject = nullptr;
    engine::GameObject* TransactionSettingPanel = nullptr;
    engine::GameObject* TransactionSettingObject = nullptr;
    float animationDuration = 0.3f;

    void DepositSettinngShowPopup();
    void CloseDepositPopup();
    void DepositSettinngShowPopup2();
    void CloseDepositPopup2();
    void WithdrawlSettinngShowPopup();
    void CloseWithdrawlPopup();
    void WithdrawlSettinngShowPopup2();
    void CloseWithdrawlPopup2();
    void ServiceSettinngShowPopup();
    void CloseServicePopup();
    void TransactionSettinngShowPopup();
    void CloseTransactionPopup();
    void UserSettingShowPopup();
    void CloseSettingPopup();
    void UserProfileShowPopup();
    void CloseProfilePopup();

    // Panel open: show the backdrop, scale the dialog in (the caller set its scale to 0).
    engine::Task AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj);
    // Panel close: scale the dialog out, then hide the backdrop.
    engine::Task AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject);

private:
    void Show(engine::GameObject* dialog, engine::GameObject* backdrop);
    void Close(engine::GameObject* dialog, engine::GameObject* backdrop);
};
