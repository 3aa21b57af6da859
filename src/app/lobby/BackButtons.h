#pragma once
// The lobby's back key: closes the open pop-up or provider panel, one a press, in a fixed
// order, and with nothing left open offers to quit. Reads what is shown at each press.
#include "engine/Engine.h"

class GoBackToMain;
class UserMenu;

class BackButtons : public engine::ComponentOf<BackButtons> {
public:
    engine::GameObject* MainMenu = nullptr;
    engine::GameObject* ProfilePanel = nullptr;
    engine::GameObject* GameSettingPanel = nullptr;
    engine::GameObject* DepoPanel = nullptr;
    engine::GameObject* DepoFinalPanel = nullptr;
    engine::GameObject* CustomerServicePanel = nullptr;
    engine::GameObject* TransactionPanel = nullptr;
    engine::GameObject* WithdrawlPanel = nullptr;
    engine::GameObject* WithdrawlFinalPanel = nullptr;
    engine::GameObject* FirstScrollView = nullptr;
    engine::GameObject* SecondScrollView = nullptr;
    engine::GameObject* PPpanel = nullptr;
    engine::GameObject* Live22Panel = nullptr;
    engine::GameObject* PgPanel = nullptr;
    engine::GameObject* JiliPanel = nullptr;
    engine::GameObject* JdbPanel = nullptr;
    engine::GameObject* FishingPanel = nullptr;
    engine::GameObject* OthersProviders = nullptr;
    engine::GameObject* Othersgames = nullptr;
    engine::GameObject* QuitPanel = nullptr;
    engine::GameObject* ConnectingPanel = nullptr;
    UserMenu* um = nullptr;
    // The tab bar's pages close before the quit panel is offered, so one press never does both.
    GoBackToMain* tabBar = nullptr;

    void Update() override;
    // One back step.
    void Test();
    // The quit panel's confirm: ends the app.
    void AppQuit();

private:
    void Close(engine::GameObject* animateobj, engine::GameObject* closeobject);
};
