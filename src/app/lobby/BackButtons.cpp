#include "app/lobby/BackButtons.h"

#include "app/lobby/APIManager.h"
#include "app/lobby/GamePageScreen.h"
#include "app/menu/UserMenu.h"
#include "app/shell/GoBackToMain.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/WebView.h"

namespace {

bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

void BackButtons::Update() {
    auto& eng = gameObject()->engine();
    if (!eng.input().BackPressed()) return;
    // An open outside game takes the key as its own close.
    for (auto* view : eng.FindComponents<engine::WebView>())
        if (view->Shown()) return;
    // The game's loading screen or its failure message: the key leaves the game.
    for (auto* page : eng.FindComponents<GamePageScreen>()) {
        if (!page->Busy()) continue;
        page->Close();
        return;
    }
    Test();
}

void BackButtons::Close(engine::GameObject* animateobj, engine::GameObject* closeobject) {
    if (um) um->StartRoutine(um->AnimateClose(animateobj, closeobject));
}

void BackButtons::Test() {
    if (!Shown(MainMenu)) return;
    // A failed launch's message lies over the panel the game was tapped in: it goes first.
    if (engine::GameObject* launchError = APIManager::Instance ? APIManager::Instance->BadErrorMessagePanel.get() : nullptr;
        Shown(launchError)) {
        launchError->SetActive(false);
        return;
    }
    bool connecting = Shown(ConnectingPanel);
    // The pop-up on top goes first: the wallet's lie over the user menu's, which lie over the
    // profile hub they are opened from.
    if (Shown(TransactionPanel)) {
        if (um) Close(um->TransactionSettingObject, um->TransactionSettingPanel);
        return;
    }
    if (Shown(WithdrawlPanel)) {
        if (connecting || !um) return;
        if (Shown(WithdrawlFinalPanel))
            Close(um->WithdrawlSettingObject2, um->WithdrawlSettingPanel2);
        else
            Close(um->WithdrawlSettingObject1, um->WithdrawlSettingPanel1);
        return;
    }
    if (Shown(DepoPanel)) {
        if (connecting || !um) return;
        if (Shown(DepoFinalPanel))
            Close(um->DepositSettingObject2, um->DepsoitSettingPanel2);
        else
            Close(um->DepositSettingObject1, um->DepsoitSettingPanel1);
        return;
    }
    if (Shown(CustomerServicePanel)) {
        if (um) Close(um->ServiceSettingObject, um->ServiceSettingPanel);
        return;
    }
    if (Shown(GameSettingPanel)) {
        if (!connecting && um) Close(um->UserSettingObject, um->UserSettingPanel);
        return;
    }
    if (Shown(ProfilePanel)) {
        if (!connecting && um) Close(um->UserprofileObject, um->UserprofilePanel);
        return;
    }
    if (Shown(SecondScrollView)) {
        if (FirstScrollView) FirstScrollView->SetActive(true);
        SecondScrollView->SetActive(false);
        return;
    }
    for (engine::GameObject* panel : {PPpanel, Live22Panel, PgPanel, JiliPanel, JdbPanel, FishingPanel}) {
        if (!Shown(panel)) continue;
        if (!connecting) panel->SetActive(false);
        return;
    }
    if (Shown(OthersProviders)) {
        if (Shown(Othersgames))
            Othersgames->SetActive(false);
        else
            OthersProviders->SetActive(false);
        return;
    }
    // A product's games opened from the game search lie over the search page: they go first.
    if (Shown(Othersgames)) {
        Othersgames->SetActive(false);
        return;
    }
    if (tabBar && tabBar->KeyBack()) return;
    if (QuitPanel) QuitPanel->SetActive(true);
}

void BackButtons::AppQuit() {
    // Every settings write is already durable; the loop ends and the connections close with it.
    engine::Log::Info("Quitting the app.");
    gameObject()->engine().RequestQuit();
}
