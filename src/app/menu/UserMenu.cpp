/*
 * Runs the pop-up animations as routines: each public method passes one dialog and its backdrop to
 * Show or Close, which do nothing if either is null and otherwise start the matching routine.
 * Opening activates the backdrop before the dialog grows; closing deactivates it only after the
 * dialog has shrunk. Both directions take animationDuration for the scaling.
 */
#include "app/menu/UserMenu.h"

#include "app/ui/PopupAnimation.h"

void UserMenu::Show(engine::GameObject* dialog, engine::GameObject* backdrop) {
    if (!dialog || !backdrop) return;
    // Set before the routine starts, so the dialog does not appear at full size when its backdrop
    // becomes visible.
    dialog->rect.SetUniformScale(0);
    StartRoutine(AnimatePopUp(dialog, backdrop));
}

// A show and a close of the same pop-up are not coordinated; each runs to its own end.
void UserMenu::Close(engine::GameObject* dialog, engine::GameObject* backdrop) {
    if (!dialog || !backdrop) return;
    StartRoutine(AnimateClose(dialog, backdrop));
}

engine::Task UserMenu::AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj) {
    engine::Ref dialog(obj);
    if (openobj) openobj->SetActive(true);
    co_await PopupAnimation::ScaleIn(dialog, animationDuration);
}

engine::Task UserMenu::AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject) {
    engine::Ref dialog(animateobj);
    // The backdrop is held as a Ref across the wait and looked up again afterwards; if that gives
    // null, the hiding is skipped.
    engine::Ref backdrop(closeobject);
    co_await PopupAnimation::ScaleOut(dialog, animationDuration);
    if (engine::GameObject* o = backdrop.get()) o->SetActive(false);
}

// The dialog comes first and the backdrop second: the Object member is scaled, the Panel member
// shown and hidden. Both have the same type, so swapped arguments would still compile.
void UserMenu::DepositSettinngShowPopup() { Show(DepositSettingObject1, DepsoitSettingPanel1); }
void UserMenu::CloseDepositPopup() { Close(DepositSettingObject1, DepsoitSettingPanel1); }
void UserMenu::DepositSettinngShowPopup2() { Show(DepositSettingObject2, DepsoitSettingPanel2); }
void UserMenu::CloseDepositPopup2() { Close(DepositSettingObject2, DepsoitSettingPanel2); }
void UserMenu::WithdrawlSettinngShowPopup() { Show(WithdrawlSettingObject1, WithdrawlSettingPanel1); }
void UserMenu::CloseWithdrawlPopup() { Close(WithdrawlSettingObject1, WithdrawlSettingPanel1); }
void UserMenu::WithdrawlSettinngShowPopup2() { Show(WithdrawlSettingObject2, WithdrawlSettingPanel2); }
void UserMenu::CloseWithdrawlPopup2() { Close(WithdrawlSettingObject2, WithdrawlSettingPanel2); }
void UserMenu::ServiceSettinngShowPopup() { Show(ServiceSettingObject, ServiceSettingPanel); }
void UserMenu::CloseServicePopup() { Close(ServiceSettingObject, ServiceSettingPanel); }
void UserMenu::TransactionSettinngShowPopup() { Show(TransactionSettingObject, TransactionSettingPanel); }
void UserMenu::CloseTransactionPopup() { Close(TransactionSettingObject, TransactionSettingPanel); }
void UserMenu::UserSettingShowPopup() { Show(UserSettingObject, UserSettingPanel); }
void UserMenu::CloseSettingPopup() { Close(UserSettingObject, UserSettingPanel); }
void UserMenu::UserProfileShowPopup() { Show(UserprofileObject, UserprofilePanel); }
void UserMenu::CloseProfilePopup() { Close(UserprofileObject, UserprofilePanel); }
