#pragma once
// The room-choice screen ("TorvanChooseRoom"): when shown it asks the backend for the signed
// slot launch and stores the values the game-server connection needs ("UserId" and "Time"
// in the settings store, "Sign" in the secure store); a room's button opens the slot.
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "net/records/LaunchRecords.h"

class TorvanRoom : public engine::ComponentOf<TorvanRoom> {
public:
    engine::GameObject* Connectingpanel = nullptr;  // shown while the launch runs and after it fails

    void OnEnable() override;
    void Update() override;

    engine::Task LaunchGame(net::AosGameReq reqData);
    // Bound to each room's button.
    void Torvan();
    // The back button and the back key.
    void MainMenu();

    static net::AosGameReq SlotLaunchRequest();

private:
    bool StoreLaunch(const std::string& body, std::string& reason);
};
