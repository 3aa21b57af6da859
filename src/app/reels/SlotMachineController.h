#pragma once
// The reel controller of the slot screen "Torvan": one per slot scene, reached through
// Instance. This is the surface the game-server controller (WebSocketManager) uses; the
// reels themselves (strips, roll, evaluation, win tiers) grow behind it.
#include <deque>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Routine.h"

namespace net {
struct FreeGameData;
}

class SlotMachineController : public engine::ComponentOf<SlotMachineController> {
public:
    static SlotMachineController* Instance;

    // Out of line so that users of the surface need not see the free-game record.
    SlotMachineController();
    SlotMachineController(const SlotMachineController& other);
    ~SlotMachineController() override;

    // Screen objects the manager shows or hides when a paid spin starts.
    engine::GameObject* FreeGameBar = nullptr;
    engine::GameObject* Stopspin = nullptr;

    // Spin state read by the Spin button's step and by auto-spin.
    bool isRolling = false;
    bool rollFinished = true;
    bool postRollProcessing = false;
    bool forceStopRolling = false;

    // Free-game state.
    int freegCount = 0;
    bool playingFreeGames = false;
    bool enteringFreeGames = false;
    bool waitingForNextFreeGame = false;
    bool currentlyProcessingLastFreeGame = false;
    int winamt = 0;
    std::deque<net::FreeGameData> freeGameQueue1;

    // The spin sound, played by the manager when it sends a spin request.
    engine::AudioClip* startroll = nullptr;
    engine::AudioClip* buttonOnClicked = nullptr;
    engine::AudioSource* audioSource = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the reels on the manager's LatestMatrix unless they are rolling.
    void TriggerSpinFromServer();
    void StartRoll();
    // The click sound of an accepted spin.
    void ButtonOnCliked();

    void EnqueueFreeGame1(net::FreeGameData data);
    // True while a free-game series is queued or its next game is due.
    bool IsInFreeGameMode() const;
    // Plays the next queued free game in place of a paid spin (run as a routine on this
    // controller by the Spin button's step and by auto-spin).
    engine::Task FreeGameStep();
    // Shows a pop-up panel.
    void ShowPopup(engine::GameObject* tab);
};
