#include "app/reels/SlotMachineController.h"

#include <utility>

#include "engine/Log.h"

// The free-game record may still be landing; until it does, nothing constructs a controller.
#if __has_include("net/records/SpinMessages.h")
#include "net/records/SpinMessages.h"

// Minimal bodies: enough for the game-server side to drive a spin. The roll only waits for
// the time the five reels take to land; strips, landing, evaluation and win tiers replace it.

SlotMachineController* SlotMachineController::Instance = nullptr;

namespace {

constexpr double allReelsLandedSeconds = 2.0;  // the last reel stops 0.4 s x 5 after the start

engine::Task WaitForReels(SlotMachineController* self) {
    co_await engine::WaitForSeconds(allReelsLandedSeconds);
    self->isRolling = false;
    self->rollFinished = true;
    self->forceStopRolling = false;
}

}  // namespace

SlotMachineController::SlotMachineController() = default;
SlotMachineController::SlotMachineController(const SlotMachineController& other) = default;
SlotMachineController::~SlotMachineController() = default;

void SlotMachineController::Awake() { Instance = this; }

void SlotMachineController::Start() {
    audioSource = gameObject()->AddComponent<engine::AudioSource>();
    auto& assets = gameObject()->engine().assets();
    if (!startroll) startroll = assets.Clip("roll_start");
    if (!buttonOnClicked) buttonOnClicked = assets.Clip("click");
}

void SlotMachineController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SlotMachineController::TriggerSpinFromServer() {
    if (isRolling) return;
    StartRoll();
    engine::Log::Info("🎰 Spinning triggered from server data!");
}

void SlotMachineController::StartRoll() {
    if (isRolling || !rollFinished) return;
    isRolling = true;
    rollFinished = false;
    postRollProcessing = false;
    StartRoutine(WaitForReels(this));
}

void SlotMachineController::ButtonOnCliked() {
    if (audioSource && buttonOnClicked) audioSource->PlayOneShot(buttonOnClicked);
}

void SlotMachineController::EnqueueFreeGame1(net::FreeGameData data) { freeGameQueue1.push_back(std::move(data)); }

bool SlotMachineController::IsInFreeGameMode() const { return waitingForNextFreeGame || !freeGameQueue1.empty(); }

// Minimal free-game step: takes the next game and rolls it; the series accounting, the bar
// texts and the total-win pop-up come with the free-game presentation.
engine::Task SlotMachineController::FreeGameStep() {
    if (FreeGameBar) FreeGameBar->SetActive(true);
    playingFreeGames = true;
    enteringFreeGames = true;
    if (freeGameQueue1.empty()) co_return;
    if (freeGameQueue1.size() == 1) currentlyProcessingLastFreeGame = true;
    ++freegCount;
    engine::Log::Info("🎁 Free Game Triggered by SPACE!");
    net::FreeGameData next = std::move(freeGameQueue1.front());
    freeGameQueue1.pop_front();
    winamt = static_cast<int>(next.Payout);
    waitingForNextFreeGame = false;
    StartRoll();
    co_await engine::WaitUntil([this] { return !isRolling; });
}

void SlotMachineController::ShowPopup(engine::GameObject* tab) {
    if (tab) tab->SetActive(true);
}

#endif
