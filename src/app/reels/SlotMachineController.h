#pragma once
// The reel controller of the slot screen "Torvan": one per slot scene, reached through
// Instance. It owns the five strips, rolls them onto the round the game-server controller
// (WebSocketManager) hands over, evaluates and highlights the landed cells, plays the win
// tiers and keeps the free-game state. It reaches the manager only through ReelsHost.
//
// Strip positions are kept as the layout's upward y (1650 = start and wrap, 150 = rest): the
// engine's y grows down, so a strip's content rectangle sits at position.y = -y.
//
// Files: SlotMachineController.cpp (creation, spin start, audio, per-frame skip check),
// ...Strips.cpp (icons, shuffle), ...Roll.cpp (roll, landing, closing step),
// ...PostRoll.cpp (highlights, announcements), ...WinTiers.cpp (tiers and count-up),
// ...FreeGames.cpp (the free-game queue).
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/reels/ReelsHost.h"
#include "app/reels/SlotRound.h"
#include "app/reels/WinTierRule.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Ui.h"
#include "rules/GameData.h"

namespace net {
struct FreeGameData;
}
namespace engine {
class SettingsStore;
}

class SlotMachineController : public engine::ComponentOf<SlotMachineController> {
public:
    static SlotMachineController* Instance;

    // The game the reels play: geometry, symbol roles and widths, awards, win tiers. Set by
    // the scene before the screen starts; its data outlives the controller.
    const rules::GameData* game = &rules::TorvanGame();

    // Out of line so that users of the surface need not see the free-game record.
    SlotMachineController();
    SlotMachineController(const SlotMachineController& other);
    ~SlotMachineController() override;

    // Free-game bar and counts.
    engine::GameObject* FreeGameBar = nullptr;
    engine::Text* CurrentFreeGames = nullptr;
    engine::Text* TotalFreeGame = nullptr;
    int freegCount = 0;

    // Win-tier panels: amount, panel, animated content.
    engine::Text* BigWinText = nullptr;
    engine::GameObject* BigWinPanel = nullptr;
    engine::GameObject* BigWinAnimation = nullptr;
    engine::Text* SuperWinText = nullptr;
    engine::GameObject* SuperWinPanel = nullptr;
    engine::GameObject* SuperWinAnimation = nullptr;
    engine::Text* MegaWinText = nullptr;
    engine::GameObject* MegaWinPanel = nullptr;
    engine::GameObject* MegaWinAnimation = nullptr;

    engine::GameObject* Stopspin = nullptr;

    // A win-tier sequence is running; new spins are refused meanwhile.
    bool postRollProcessing = false;
    // Layout units per second of a rolling strip: 16 symbols a second.
    float scrollSpeed = 2400;

    // Strips: one icon template, the picture table (asset names), one content rectangle per reel.
    engine::GameObject* iconTemplate = nullptr;
    std::vector<std::string> iconSprites;
    std::vector<engine::GameObject*> contentTransforms;

    // Clips, all played as one-shots through audioSource.
    std::vector<engine::AudioClip*> coinDropSounds;
    engine::AudioClip* startroll = nullptr;
    engine::AudioClip* slotrowroll = nullptr;
    engine::AudioClip* FreegamerMusic = nullptr;
    engine::AudioClip* FreegamerMusictab = nullptr;
    engine::AudioClip* Torvanes = nullptr;
    engine::AudioClip* buttonOnClicked = nullptr;
    engine::AudioClip* BackButtonClicked = nullptr;
    engine::AudioClip* TopButtonOnClicked = nullptr;
    engine::AudioClip* WildBgMusic = nullptr;
    engine::AudioClip* BSMWinMusic = nullptr;
    engine::AudioClip* TotalWin = nullptr;
    engine::AudioSource* audioSource = nullptr;

    // Per-cell presentation objects, indexed by cell index (4 x reel + row).
    std::vector<engine::GameObject*> symbolEffects;
    std::vector<engine::GameObject*> bullWinAnimations;
    std::vector<engine::GameObject*> WildMultiplyers2;
    std::vector<engine::GameObject*> WildMultiplyers3;
    std::vector<int> multiplierNumber;
    std::vector<engine::GameObject*> WildAnimations;
    std::vector<engine::GameObject*> FreeGamesTab;  // announcements of 8, 15 and 20 free games
    std::vector<engine::GameObject*> ScatterAnimation;

    // Spin state read by the Spin button's step and by auto-spin.
    bool isRolling = false;
    bool rollFinished = true;
    bool forceStopRolling = false;

    // Free-game state.
    bool currentlyProcessingLastFreeGame = false;
    bool playingFreeGames = false;
    bool enteringFreeGames = false;
    bool waitingForNextFreeGame = false;
    std::int64_t winamt = 0;
    ReelsHost* webSocketManager = nullptr;
    std::deque<net::FreeGameData> freeGameQueue1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The round the reels play (or last played), handed over whole by the manager, and the
    // round that awarded the free-game series under way.
    SlotRound round;
    SlotRound seriesRound;

    // Spin start. Play takes the round unless a spin is still on (then it is not rolled,
    // as TriggerSpinFromServer refuses it).
    void Play(SlotRound next);
    void TriggerSpinFromServer();
    // Counts the paid spins started: a win count-up of an earlier one stops at the next.
    std::uint64_t PaidSpinSerial() const { return paidSpinSerial; }
    void StartRoll();

    // Button sounds and the controller's mute.
    void ButtonOnCliked();
    void BackButtonOnCliked();
    void TopButtonOnCliked();
    // Mute and unmute the controller's sounds; the choice is stored and holds on later visits.
    void DisableAllAudio();
    void EnableAllAudio();
    static constexpr const char* REEL_AUDIO_DISABLED_KEY = "ReelAudioDisabled";
    static bool IsReelAudioDisabled(const engine::SettingsStore& store);

    // Roll.
    engine::Task RollRoutine(int rowIndex, float stopTime);
    // The quick stop: every reel still rolling lands at once.
    void ButtontestCliked();
    engine::Task SmoothScale(engine::GameObject* symbolObject, engine::Vec3 targetScale, float duration);

    // Post-roll.
    engine::Task handelPostRolling();
    engine::Task PulseAlpha(engine::Image* img, float minAlpha, float cycleDuration);
    // Shows an object growing from nothing to 1.2 times its size in 0.3 s.
    void ShowPopup(engine::GameObject* tab);
    // Closes the free-game announcement on screen.
    void CloseFreeGamesTab();

    // Win tiers.
    engine::Task BigwinSequence();
    engine::Task SuperWinSequence();
    engine::Task MegaWinSequence();
    engine::Task EndBigWinSequence();
    engine::Task EndSuperWinSequence();
    engine::Task EndMegaWinSequence();
    // Counts a panel text up from 0 to the amount in 4 s; a tap on the win display ends it.
    engine::Task CountToAmount(double targetAmount, engine::Text* tt);
    engine::Task AnimatePopUp(engine::GameObject* openobj, engine::GameObject* obj);
    engine::Task AnimateClose(engine::GameObject* closeobject, engine::GameObject* animateobj);

    // Free games.
    void EnqueueFreeGame1(net::FreeGameData data);
    // True while a free-game series is queued or its next game is due.
    bool IsInFreeGameMode() const;
    engine::Task PlayNextFreeGame();
    // Plays the next queued free game in place of a paid spin (run as a routine on this
    // controller by the Spin button's step and by auto-spin).
    engine::Task FreeGameStep();

private:
    static constexpr int kRows = 8;  // capacity: most rows a game may land per reel

    struct TierPanel {
        engine::Text* text;
        engine::GameObject* panel;
        engine::GameObject* animation;
    };

    // Strips.
    void InitIcons();
    // A fresh random symbol for one strip cell (an icon, or icons k and k + 11 for k < 4).
    void DrawCell(int reel, int cell);
    // At a spin's start, strip at y: fresh symbols on the hidden icons, the wrap's copies
    // made; returns the cells shown (bit per cell).
    std::uint16_t PrepareStrip(int reel, float y);
    // Gives a fresh symbol to each cell that has been shown and has now left the window.
    void RefreshHiddenCells(int reel, float y, std::uint16_t& seen);
    // Copies the icons the window shows onto icons 5 to 9 and returns the strip position at
    // which the window shows the same there: the landing icons 1 to 4 are then out of sight.
    float MoveShownIconsAboveRest(int reel, float y);
    static void CopyIcon(const engine::Image& from, engine::Image& to);
    // The picture of a symbol (clamped into the table) and its width by the width rule.
    void SetIconSymbol(engine::Image* icon, int symbol);
    void SetIconWidth(engine::Image* icon, int symbol) const;
    // Strip cells: 0 to rows - 1 are the icon pairs (k, k + strip cells), then single icons.
    int PairedCells() const { return visibleCount; }
    int StripCells() const { return totalIcons - visibleCount; }
    bool IconShown(int k, float y) const;
    bool CellShown(int cell, float y) const;
    float WrapY() const { return iconHeight * static_cast<float>(totalIcons - visibleCount); }
    // The strip length over which the content repeats (icons 0 to 10, then their copies).
    float LoopLength() const { return WrapY(); }
    static float StripY(const engine::GameObject* strip) { return -strip->rect.position.y; }
    static void SetStripY(engine::GameObject* strip, float y) { strip->rect.position.y = -y; }

    // Spin start and roll.
    void ClearPreviousSpin();
    void ClearShownWin();
    void LandReel(int reel, std::array<engine::GameObject*, kRows>& toResize, int& resizeCount);
    int GridValue(int reel, int row) const;
    // From the rolling speed into the rest position, past it by the bounce, and back.
    engine::Task LandStrip(engine::GameObject* strip, float speed, bool quiet);
    engine::Task EaseStrip(engine::GameObject* strip, float endY, float duration);
    void CloseSpin();

    // Evaluation and post-roll.
    void EvaluateCell(int reel, int row, int symbol, engine::Image* icon);
    void ShowTorvanWin();
    engine::Task ShowCellHighlights();
    engine::Task AnnounceFreeGames();
    engine::Task ScatterAward(int howmany);
    engine::Task PopupGrowth(engine::Ref tab);

    // Free games: the total-win pop-up and balance after the last game of a series.
    engine::Task EndFreeGameSeries();

    // Win tiers.
    TierPanel PanelOf(WinTier tier) const;
    engine::Task TierSequence(WinTier tier);
    engine::Task EndTierSequence(WinTier tier);

    // Helpers.
    ReelsHost* Manager() const;
    double FrameTime() const;
    void PlayOnce(engine::AudioClip* clip);
    void StoreReelAudio(bool disabled);

    bool isWinActive = false;
    float animationDuration = 0.3f;
    int bullwincount = 0;
    std::vector<int> bullWinIndexes;
    std::vector<bool> WildMultiplyersIndexes;
    int scatterCount = 0;
    std::vector<int> scatterIndexs;
    std::vector<std::vector<engine::Image*>> imageRows;
    // The game's strip measures, taken when the screen starts.
    float iconHeight = rules::TorvanGame().pitch;
    int visibleCount = rules::TorvanGame().rows;
    int totalIcons = rules::TorvanGame().stripIcons;
    std::vector<bool> finalEffectStates;
    std::vector<engine::Image*> winningSymbolImages;
    // Counts spins, so a pulse can tell the spin it belongs to from a later one.
    std::uint64_t spinSerial = 0;
    std::uint64_t paidSpinSerial = 0;
};
