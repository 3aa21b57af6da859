#include "scenes/TorvanExtras.h"

#include "app/paytable/PaytableAmounts.h"
#include "app/paytable/PayoutRates.h"
#include "app/paytable/PlaytableChanges.h"
#include "app/reels/SlotMachineController.h"
#include "app/shell/MainAudio.h"
#include "app/shell/SceneAudioStarter.h"
#include "engine/SettingsStore.h"
#include "app/slot/TorvanLandScape.h"
#include "scenes/SceneAudio.h"
#include "scenes/AutomationId.h"
#include "scenes/SceneKit.h"
#include "scenes/TorvanHistory.h"

namespace scenes {
namespace {

const Color white{1, 1, 1, 1};
const Color cream{1.0f, 0.96f, 0.86f, 1};
const Color goldLight{1.0f, 0.88f, 0.45f, 1};

// A label over a page, placed by its centre in page pixels.
engine::Text* PageLabel(GameObject* page, const std::string& name, Vec2 centre, Vec2 size, int fontSize, Color color) {
    return AddText(Node(page, name, {0, 0}, centre, size), "", fontSize, color);
}

// The coins each card pays, laid over the free rows the page art leaves.
void BuildPaytableFigures(GameObject* symbols, GameObject* free, PaytableAmounts* amounts) {
    using P = PaytableAmounts;
    for (int g = 0; g < P::kGroups; ++g) {
        const std::string card = "Group" + std::to_string(g);
        for (int c = 0; c < P::kCounts; ++c) {
            engine::Text* pay = PageLabel(symbols, card + "Pay" + std::to_string(3 + c), P::PayCentre(g, c), {160, 26}, 22, cream);
            amounts->groupPays[static_cast<std::size_t>(g)][static_cast<std::size_t>(c)] = pay;
            Wire(pay->gameObject(), "PaytableAmounts.groupPays[" + std::to_string(g) + "][" + std::to_string(c) + "]");
        }
        engine::Text* step = PageLabel(symbols, card + "Step", P::StepCentre(g), {300, 26}, 19, goldLight);
        WIRE_ELEMENT(amounts, groupSteps, static_cast<std::size_t>(g), step);
    }
    WIRE_FIELD(amounts, StepRule, PageLabel(symbols, "StepRule", P::RuleCentre(), {P::PageWidth() - 40, 40}, 16, cream));
    WIRE_FIELD(amounts, BetCaption, PageLabel(symbols, "BetCaption", P::CaptionCentre(), {360, 40}, 18, cream));
    for (int c = 0; c < P::kCounts; ++c) {
        engine::Text* pay = PageLabel(free, "ScatterPay" + std::to_string(3 + c), P::ScatterPayCentre(c), {290, 30}, 24, cream);
        WIRE_ELEMENT(amounts, scatterPays, static_cast<std::size_t>(c), pay);
    }
}

GameObject* BuildPaytable(GameObject* canvas) {
    // Its button first, so the open panel covers it.
    GameObject* open = Node(canvas, "PaytableButton", {0, 0.5f}, {80, -130}, {72, 72});
    GameObject* panel = FillNode(canvas, "PaytablePanel");
    // Dims the slot and takes every touch while the pages are read.
    AddImage(panel, "", {0, 0, 0, 0.7f}, true);
    Wire(panel, "PlaytableChanges.Panel");
    auto* changes = panel->AddComponent<PlaytableChanges>();

    GameObject* symbols = Node(panel, "PlayTable", {0.5f, 0.5f}, {0, 0}, {1100, 600});
    AddImage(symbols, "paytable_symbols");
    Wire(symbols, "PlaytableChanges.PlayTable");
    GameObject* free = Node(panel, "FreeGames", {0.5f, 0.5f}, {0, 0}, {1100, 600});
    AddImage(free, "paytable_free_games");
    Wire(free, "PlaytableChanges.FreeGames");
    changes->PlayTable = symbols;
    changes->FreeGames = free;
    auto* amounts = panel->AddComponent<PaytableAmounts>();
    BuildPaytableFigures(symbols, free, amounts);
    symbols->SetActive(false);
    free->SetActive(false);

    BIND_OPERATION(AddButton(Node(panel, "NextPage", {0.5f, 0.5f}, {590, 0}, {72, 72}), "btn_page_next"), changes, ChangeImages);
    Bind(AddButton(Node(panel, "Close", {0.5f, 0.5f}, {540, -290}, {64, 64}), "btn_close"), "PlaytableChanges.Close",
         [panel] { panel->SetActive(false); });
    panel->SetActive(false);

    // Opening shows the first page the first time and the page read last after that.
    Bind(AddButton(open, "btn_paytable"), "PlaytableChanges.Open", [panel, changes, symbols, free, amounts] {
        amounts->Refresh();
        panel->SetActive(true);
        if (!symbols->activeSelf() && !free->activeSelf()) changes->ChangeImages();
    });
    return panel;
}

void BuildSwitches(engine::Engine& e, GameObject* canvas) {
    auto* music = Root(e, "MainAudio")->AddComponent<MainAudio>();
    music->audioSource = music->gameObject()->AddComponent<engine::AudioSource>();
    music->audioSource->clip = e.assets().Clip("music_slot");
    music->audioSource->loop = true;

    // On means muted. The music switch is the app's music switch, as the lobby's: it stores
    // "SceneAudioDisabled", so either one silences the slot's music too.
    auto& store = e.settings();
    auto* musicSwitch = AddAudioSwitch(Node(canvas, "MusicSwitch", {0, 0.5f}, {80, -30}, {72, 72}), "btn_music_off",
                                       "btn_music_on", "");
    musicSwitch->SetIsOnWithoutNotify(SceneAudioStarter::IsSceneAudioDisabled(store));
    musicSwitch->Keep(musicSwitch->onToggleOn.AddListener([music] {
        if (SceneAudioStarter::Instance) SceneAudioStarter::Instance->DisableSceneStartAudio();
        music->DisableAudio();
    }));
    musicSwitch->Keep(musicSwitch->onToggleOff.AddListener([music] {
        // The slot's scene is excluded from the lobby's sound: this only stores the choice.
        if (SceneAudioStarter::Instance) SceneAudioStarter::Instance->ReEnableSceneStartAudio();
        music->EnableAudio();
    }));
    Wire(musicSwitch->gameObject(), "MainAudio.Switch");

    // The reels' sounds: the controller stores the choice and applies it when it starts.
    auto* soundSwitch = AddAudioSwitch(Node(canvas, "SoundSwitch", {0, 0.5f}, {80, 70}, {72, 72}), "btn_sound_off",
                                       "btn_sound_on", "");
    soundSwitch->SetIsOnWithoutNotify(SlotMachineController::IsReelAudioDisabled(store));
    soundSwitch->Keep(soundSwitch->onToggleOn.AddListener([] {
        if (SlotMachineController::Instance) SlotMachineController::Instance->DisableAllAudio();
    }));
    soundSwitch->Keep(soundSwitch->onToggleOff.AddListener([] {
        if (SlotMachineController::Instance) SlotMachineController::Instance->EnableAllAudio();
    }));
    Wire(soundSwitch->gameObject(), "SlotMachineController.AudioSwitch");
}

}  // namespace

void BuildTorvanExtras(engine::Engine& e, GameObject* canvas) {
    // Rated once when the screen starts; the result goes to the log.
    Root(e, "PayoutRates")->AddComponent<PayoutRates>();
    BuildSwitches(e, canvas);
    GameObject* paytable = BuildPaytable(canvas);
    GameObject* history = BuildTorvanHistory(canvas);
    if (auto* landscape = canvas->GetComponent<TorvanLandScape>()) {
        landscape->overlays.push_back(paytable);
        landscape->overlays.push_back(history);
    }
}

}  // namespace scenes
