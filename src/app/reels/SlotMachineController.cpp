#include "app/reels/SlotMachineController.h"

#include <algorithm>

#include "app/reels/ReelsHost.h"
#include "app/reels/WinSequenceSkipper.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "net/records/SpinMessages.h"

SlotMachineController* SlotMachineController::Instance = nullptr;

namespace {

// Null entries are skipped, so a list can have gaps and keep its cell indexes.
void Hide(const std::vector<engine::GameObject*>& objects) {
    for (auto* o : objects)
        if (o) o->SetActive(false);
}

// The icons a strip of the game can have. The landing copies the rows + 1 icons in sight onto
// the icons from rows + 1 on, so a strip holds the rows twice over and two more; a roll keeps
// its strip's cells in 16 bits, so it holds at most 16 beyond the rows. Game data outside
// that is taken in at the nearest length, with an error line, rather than rolled past its end.
int UsableStripIcons(const rules::GameData& game, int rows) {
    const int icons = std::clamp(game.stripIcons, 2 * rows + 2, rows + 16);
    if (icons != game.stripIcons)
        engine::Log::Error("❌ Game data " + game.id + ": a reel strip of " + std::to_string(game.stripIcons) +
                           " icons does not suit " + std::to_string(rows) + " rows; the reels use " +
                           std::to_string(icons));
    return icons;
}

}  // namespace

SlotMachineController::SlotMachineController() = default;
SlotMachineController::SlotMachineController(const SlotMachineController& other) = default;
SlotMachineController::~SlotMachineController() = default;

void SlotMachineController::Awake() { Instance = this; }

void SlotMachineController::Start() {
    webSocketManager = ReelsHost::Live();
    if (!game) game = &rules::TorvanGame();
    iconHeight = game->pitch;
    visibleCount = std::min(game->rows, kRows);
    totalIcons = UsableStripIcons(*game, visibleCount);
    audioSource = gameObject()->AddComponent<engine::AudioSource>();
    audioSource->SetMute(IsReelAudioDisabled(gameObject()->engine().settings()));
    // Sized once, so the landing appends without allocating while other reels still roll.
    const std::size_t cells = static_cast<std::size_t>(visibleCount) * contentTransforms.size();
    finalEffectStates.reserve(cells);
    WildMultiplyersIndexes.reserve(cells);
    winningSymbolImages.reserve(cells);
    bullWinIndexes.reserve(cells);
    scatterIndexs.reserve(cells);
    InitIcons();
}

// A newer controller may already have registered itself in Awake, so only this object's own
// registration is cleared.
void SlotMachineController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A tap or a touch while a win tier is on screen cuts the rest of the spin short.
void SlotMachineController::Update() {
    if (!isWinActive) return;
    const auto& input = gameObject()->engine().input();
    if (input.GetMouseButtonDown(0) || input.TouchCount() > 0) forceStopRolling = true;
}

void SlotMachineController::Play(SlotRound next) {
    if (!isRolling && rollFinished) {
        round = std::move(next);
        if (round.freeGames > 0) seriesRound = round;
    }
    TriggerSpinFromServer();
}

void SlotMachineController::TriggerSpinFromServer() {
    if (isRolling) return;
    StartRoll();
    if (isRolling) ClearShownWin();
    // Written even when StartRoll refused (a result that arrives while the spin closes).
    engine::Log::Info("🎰 Spinning triggered from server data!");
}

void SlotMachineController::StartRoll() {
    if (isRolling || !rollFinished) return;
    isRolling = true;
    rollFinished = false;
    postRollProcessing = false;
    ++spinSerial;
    ClearPreviousSpin();
    if (auto* manager = Manager(); manager && manager->FreeGameTotalPanel()) manager->FreeGameTotalPanel()->SetActive(false);
    for (std::size_t i = 0; i < contentTransforms.size(); ++i) {
        if (!contentTransforms[i]) continue;
        StartRoutine(RollRoutine(static_cast<int>(i), 0.4f * static_cast<float>(i) + 0.4f));
    }
}

// A paid spin starts with no win shown: the last one's count-up stops, its texts go back.
void SlotMachineController::ClearShownWin() {
    ++paidSpinSerial;
    if (ReelsHost* manager = Manager()) manager->ClearWinTexts();
}

// Has to run before any reel lands: landing appends one flag per cell and the highlights read them
// by position, so leftovers would shift every cell.
void SlotMachineController::ClearPreviousSpin() {
    Hide(bullWinAnimations);
    bullWinIndexes.clear();
    bullwincount = 0;
    Hide(symbolEffects);
    Hide(WildMultiplyers2);
    Hide(WildMultiplyers3);
    scatterCount = 0;
    scatterIndexs.clear();
    Hide(ScatterAnimation);
    WildMultiplyersIndexes.clear();
    finalEffectStates.clear();
    winningSymbolImages.clear();
    Hide(WildAnimations);
    // A pulse may have left an icon partly faded.
    for (auto& row : imageRows)
        for (auto* image : row) image->color.a = 1;
}

void SlotMachineController::ButtonOnCliked() { PlayOnce(buttonOnClicked); }
void SlotMachineController::BackButtonOnCliked() { PlayOnce(BackButtonClicked); }
void SlotMachineController::TopButtonOnCliked() { PlayOnce(TopButtonOnClicked); }

void SlotMachineController::DisableAllAudio() {
    StoreReelAudio(true);
    if (audioSource) audioSource->SetMute(true);
}

void SlotMachineController::EnableAllAudio() {
    StoreReelAudio(false);
    if (audioSource) audioSource->SetMute(false);
}

bool SlotMachineController::IsReelAudioDisabled(const engine::SettingsStore& store) {
    return store.GetInt(REEL_AUDIO_DISABLED_KEY, 0) == 1;
}

void SlotMachineController::StoreReelAudio(bool disabled) {
    auto& store = gameObject()->engine().settings();
    store.SetInt(REEL_AUDIO_DISABLED_KEY, disabled ? 1 : 0);
    store.Flush();
}

void SlotMachineController::PlayOnce(engine::AudioClip* clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

// The live manager, or none once it has gone (the field keeps what was found at start).
ReelsHost* SlotMachineController::Manager() const { return ReelsHost::Live(); }

double SlotMachineController::FrameTime() const { return gameObject()->engine().clock().deltaTime; }
