#include <array>
#include <cctype>
#include <string>

#include "app/slot/HoldToggleMobile.h"
#include "app/slot/TorvanAmountSelecter.h"
#include "app/slot/TorvanLandScape.h"
#include "app/slot/WebSocketManager.h"
#include "engine/AsciiText.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneKit.h"
#include "scenes/TorvanExtras.h"
#include "scenes/TorvanReels.h"
#include "scenes/TorvanTexts.h"
#include "scenes/Scenes.h"
#include "scenes/AutomationId.h"

// The slot on a 1280 x 720 landscape canvas (y down): the top bar with balance, bet and
// status line, the reels in the middle, the bottom bar with the bet groups, the bet steps,
// the wins and the Spin button; above them the notices, the loading overlay, and over that
// the error panel with reconnect and quit. The game-server controller lives on its own root object,
// which survives scene loads.
namespace scenes {
namespace {

const Color white{1, 1, 1, 1};
const Color gold{1.0f, 0.84f, 0.3f, 1};
const Color red{1.0f, 0.35f, 0.35f, 1};


// The button answers to "WebSocketManager.<operation>" and runs it on the live manager, which
// binds it when it takes the screen over: the scene's own manager may be a duplicate that
// goes at once, so no control keeps a pointer to it.
void BindToManager(WebSocketManager* m, engine::Button* button, const std::string& operation,
                   WebSocketManager::Operation run) {
    Wire(button->gameObject(), "WebSocketManager." + operation);
    m->controlBindings.push_back({button, std::move(run)});
}

engine::Text* Label(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    const std::string& text, int fontSize, Color color = white) {
    GameObject* o = Node(parent, name, anchor, position, size);
    return AddText(o, text, fontSize, color);
}

engine::Text* WiredLabel(GameObject* parent, const std::string& field, Vec2 anchor, Vec2 position, Vec2 size,
                         const std::string& text, int fontSize, Color color = white) {
    engine::Text* t = Label(parent, field, anchor, position, size, text, fontSize, color);
    Wire(t->gameObject(), "WebSocketManager." + field);
    return t;
}

void BuildTopBar(GameObject* canvas, WebSocketManager* m) {
    GameObject* bar = Node(canvas, "TopBar", {0.5f, 0}, {0, 50}, {1280, 100});
    AddImage(bar, "panel_slot_top");
    GameObject* back = Node(bar, "BackButton", {0, 0.5f}, {70, 0}, {110, 76});
    BindToManager(m, AddButton(back, "btn_back"), "MainMenu", [](WebSocketManager& w) { w.MainMenu(); });

    GameObject* balance = Node(bar, "BalancePanel", {0, 0.5f}, {330, 0}, {300, 60});
    AddImage(balance, "panel_value");
    AddImage(Node(balance, "Coin", {0, 0.5f}, {30, 0}, {40, 40}), "icon_coin");
    m->RemainingBalance = WiredLabel(balance, "RemainingBalance", {0.5f, 0.5f}, {20, 0}, {230, 44}, "0", 30, gold);

    AddImage(Node(bar, "Logo", {0.5f, 0.5f}, {0, 0}, {220, 76}), m->game->art.logo);

    GameObject* bet = Node(bar, "TopBetPanel", {1, 0.5f}, {-330, 0}, {220, 60});
    AddImage(bet, "panel_value");
    m->TopbetText = WiredLabel(bet, "TopbetText", {0.5f, 0.5f}, {0, 0}, {200, 44}, "", 28, gold);
    m->serverMessages = WiredLabel(bar, "serverMessages", {1, 0.5f}, {-110, 0}, {200, 80}, "", 16);
}

void BuildBetGroups(GameObject* bottom, WebSocketManager* m) {
    const auto& groups = m->game->betGroups;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::string group = groups[i].name;
        // Art names are lower case ("btn_bet_1c_white"); the group names are the bet table's.
        std::string art = engine::ToLowerAscii("btn_bet_" + group);
        GameObject* o = Node(bottom, "Bet" + group, {0, 0.5f}, {72 + 120.0f * i, -38}, {112, 64});
        auto* button = AddButton(o, art + (i == 0 ? "_black" : "_white"));
        auto* selector = o->AddComponent<TorvanAmountSelecter>();
        selector->whiteSprite = art + "_white";
        selector->blackSprite = art + "_black";
        BindToManager(m, button, "SelectBetGroup(" + group + ")",
                      [group](WebSocketManager& w) { w.SelectBetGroup(group); });
    }
    m->QuickSelectAmount = WiredLabel(bottom, "QuickSelectAmount", {0, 0.5f}, {72, 38}, {112, 40}, "1C", 26, gold);
}

void BuildBetSteps(GameObject* bottom, WebSocketManager* m) {
    BindToManager(m, AddButton(Node(bottom, "MinusButton", {0.5f, 0.5f}, {40, -38}, {68, 68}), "btn_minus"),
                  "DecreaseBet", [](WebSocketManager& w) { w.DecreaseBet(); });
    GameObject* amount = Node(bottom, "BetPanel", {0.5f, 0.5f}, {150, -38}, {140, 60});
    AddImage(amount, "panel_value");
    m->betAmountText = WiredLabel(amount, "betAmountText", {0.5f, 0.5f}, {0, 0}, {130, 44}, "", 28, gold);
    BindToManager(m, AddButton(Node(bottom, "PlusButton", {0.5f, 0.5f}, {260, -38}, {68, 68}), "btn_plus"),
                  "IncreaseBet", [](WebSocketManager& w) { w.IncreaseBet(); });
    BindToManager(m, AddButton(Node(bottom, "MaxBetButton", {0.5f, 0.5f}, {370, -38}, {120, 68}), "btn_max_bet", "MAX", 26),
                  "MaxBet", [](WebSocketManager& w) {
                      w.MaxBet();
                      // The group highlight follows the group Max chose.
                      for (auto* group : TorvanAmountSelecter::torvanButtons)
                          group->SetSprite(group->gameObject()->name == "Bet" + w.currentGroup);
                  });
}

void BuildWins(GameObject* bottom, WebSocketManager* m) {
    Label(bottom, "WinCaption", {0.5f, 0.5f}, {40, 30}, {120, 30}, "WIN", 20);
    m->WinAmount = WiredLabel(bottom, "WinAmount", {0.5f, 0.5f}, {150, 30}, {160, 40}, "0", 28, gold);
    Label(bottom, "TotalWinCaption", {0.5f, 0.5f}, {270, 30}, {120, 30}, "TOTAL WIN", 20);
    m->TotalWinAmount = WiredLabel(bottom, "TotalWinAmount", {0.5f, 0.5f}, {380, 30}, {160, 40}, "", 28, gold);
}

void BuildSpin(GameObject* canvas, GameObject* bottom, WebSocketManager* m) {
    GameObject* spin = Node(bottom, "SpinButton", {1, 0.5f}, {-110, -10}, {150, 150});
    auto* spinButton = AddButton(spin, "btn_spin");
    // The release of a hold that opened the auto-spin list is not a press of Spin.
    BindToManager(m, spinButton, "SentBet", [](WebSocketManager& w) {
        if (w.HTM && w.HTM->TakeListOpening()) return;
        w.SentBet();
    });

    GameObject* stop = Node(bottom, "StopSpinButton", {1, 0.5f}, {-110, -10}, {150, 150});
    auto* stopButton = AddButton(stop, "btn_stop");
    // Stop covers Spin while a series runs: a hold of it opens the list to retune the series.
    BindToManager(m, stopButton, "StopSpin", [](WebSocketManager& w) {
        if (w.HTM && w.HTM->TakeListOpening()) return;
        w.StopSpin();
    });
    WIRE_ID(m, StopSpinButton, stop);
    stop->SetActive(false);
    m->StopSpinButton = stop;

    // Under the list: a tap anywhere else closes it.
    GameObject* backdrop = FillNode(canvas, "SpinListBackdrop");
    auto* backdropButton = AddButton(backdrop, "");
    backdrop->GetComponent<engine::Image>()->color = {0, 0, 0, 0};
    backdrop->SetActive(false);

    GameObject* list = Node(canvas, "SpinList", {1, 1}, {-110, -330}, {170, 420});
    AddImage(list, "panel_spin_list", white, true);
    const std::vector<int>& autoSpinCounts = m->game->autoSpinCounts;
    for (std::size_t i = 0; i < autoSpinCounts.size(); ++i) {
        int count = autoSpinCounts[i];
        std::string sprite = count == -1 ? "btn_auto_infinite" : count == -2 ? "btn_auto_fast" : "btn_auto_" + std::to_string(count);
        GameObject* o = Node(list, "Auto" + std::to_string(i), {0.5f, 0}, {0, 40 + 66.0f * i}, {140, 56});
        BindToManager(m, AddButton(o, sprite), "StartAutoSpin(" + std::to_string(count) + ")",
                      [count](WebSocketManager& w) { w.StartAutoSpin(count); });
    }
    list->SetActive(false);

    // The hold handler keeps its own object and follows the Spin button's presses: the
    // button takes the touches, and both go with the scene.
    auto* hold = Node(bottom, "SpinHold", {1, 0.5f}, {-110, -10}, {0, 0})->AddComponent<HoldToggleMobile>();
    WIRE_FIELD(hold, SpinList, list);
    hold->SpinListBackdrop = backdrop;
    BIND_OPERATION(backdropButton, hold, CloseSpinList);
    // The back key closes the open list before it may leave the slot.
    if (auto* landscape = canvas->GetComponent<TorvanLandScape>()) landscape->overlays.push_back(list);
    spinButton->Keep(spinButton->onPress.AddListener([hold] { hold->OnPointerDown(); }));
    spinButton->Keep(spinButton->onRelease.AddListener([hold] { hold->OnPointerUp(); }));
    stopButton->Keep(stopButton->onPress.AddListener([hold] { hold->OnPointerDown(); }));
    stopButton->Keep(stopButton->onRelease.AddListener([hold] { hold->OnPointerUp(); }));
    WIRE_ID(m, HTM, hold->gameObject());
    m->HTM = hold;
}

void BuildBottomBar(GameObject* canvas, WebSocketManager* m) {
    GameObject* bottom = Node(canvas, "BottomBar", {0.5f, 1}, {0, -75}, {1280, 150});
    AddImage(bottom, "panel_slot_bottom");
    BuildBetGroups(bottom, m);
    BuildBetSteps(bottom, m);
    BuildWins(bottom, m);
    BuildSpin(canvas, bottom, m);
}

void BuildNotices(GameObject* canvas, WebSocketManager* m) {
    // On a backdrop of its own, over the reels, shown only while it has a text.
    m->insufficientbalance =
        WiredLabel(canvas, "insufficientbalance", {0.5f, 0.5f}, {0, 160}, {520, 76}, "", 32, red);
    AddImage(m->insufficientbalance->gameObject(), "panel_prompt");
    m->insufficientbalance->gameObject()->SetActive(false);

    GameObject* connecting = Node(canvas, "ConnectingUI", {0.5f, 0.5f}, {0, -250}, {420, 40});
    AddText(connecting, "Connecting...", 24);
    WIRE_FIELD(m, ConnectingUI, connecting);

    GameObject* total = Node(canvas, "FreeGameTotalWin", {0.5f, 0.5f}, {0, 0}, {640, 440});
    AddImage(total, "panel_popup", white, true);
    Label(total, "Caption", {0.5f, 0.5f}, {0, -90}, {560, 60}, "TOTAL WIN", 40, gold);
    m->FreeGameTotalWinText = WiredLabel(total, "FreeGameTotalWinText", {0.5f, 0.5f}, {0, 30}, {560, 90}, "0", 64, gold);
    WIRE_ID(m, FreeGameTotalWin, total);
    // A tap on the pop-up closes it.
    BindToManager(m, total->AddComponent<engine::Button>(), "CloseFreeGameTotalWin",
                  [](WebSocketManager& w) { w.CloseFreeGameTotalWin(); });
    total->SetActive(false);
    m->FreeGameTotalWin = total;
}

void BuildErrorPanel(GameObject* canvas, WebSocketManager* m) {
    GameObject* panel = Node(canvas, "BadError", {0.5f, 0.5f}, {0, -20}, {560, 320});
    AddImage(panel, "panel_error", white, true);
    // Between the panel's warning sign (its top third) and the buttons under it.
    m->BadErrorText = WiredLabel(panel, "BadErrorText", {0.5f, 0.5f}, {0, 10}, {500, 110}, "", 24);
    WIRE_ID(m, BadError, panel);
    // A tap on the panel closes it before its time.
    BindToManager(m, panel->AddComponent<engine::Button>(), "CloseErrorPanel",
                  [](WebSocketManager& w) { w.CloseErrorPanel(); });
    panel->SetActive(false);
    m->BadError = panel;

    // Shown on their own after a close, so they are not children of the panel.
    GameObject* reconnect = Node(canvas, "ReconnectButton", {0.5f, 0.5f}, {-110, 90}, {190, 70});
    BindToManager(m, AddButton(reconnect, "btn_reconnect"), "OnReconnectButtonClicked",
                  [](WebSocketManager& w) { w.OnReconnectButtonClicked(); });
    WIRE_ID(m, reconnectButton, reconnect);
    reconnect->SetActive(false);
    m->reconnectButton = reconnect;

    GameObject* quit = Node(canvas, "QuitButton", {0.5f, 0.5f}, {110, 90}, {190, 70});
    BindToManager(m, AddButton(quit, "btn_quit"), "MainMenu", [](WebSocketManager& w) { w.MainMenu(); });
    WIRE_ID(m, QuitButton, quit);
    quit->SetActive(false);
    m->QuitButton = quit;
}

void BuildLoadingScreen(GameObject* canvas, WebSocketManager* m) {
    GameObject* screen = FillNode(canvas, "LoadingScreen");
    // Raycast target: nothing under the overlay can be tapped while it connects.
    AddImage(screen, m->game->art.background, white, true);
    AddImage(Node(screen, "Logo", {0.5f, 0.5f}, {0, -80}, {560, 180}), m->game->art.logo);
    WIRE_FIELD(m, loadingScreen, screen);

    GameObject* bar = Node(screen, "LoadingBar", {0.5f, 1}, {0, -120}, {620, 44});
    AddImage(bar, "loading_bar_frame");
    auto* fill = AddImage(Node(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {600, 28}), "loading_bar_fill");
    fill->fill = engine::ImageFill::Horizontal;
    fill->fillAmount = 0;
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->Keep(slider->onValueChanged.AddListener([fill](float v) { fill->fillAmount = v; }));
    WIRE_ID(m, loadingBar, bar);
    m->loadingBar = slider;
    m->loadingText = WiredLabel(screen, "loadingText", {0.5f, 1}, {0, -170}, {300, 40}, "0%", 26);
}

}  // namespace

void BuildTorvan(engine::Engine& e) { BuildSlotScene(e, rules::TorvanGame(), true); }

void BuildSlotScene(engine::Engine& e, const rules::GameData& game, bool withPaytableAndTexts) {
    AddSceneAudio(e);
    auto* manager = Root(e, "WebSocketManager")->AddComponent<WebSocketManager>();
    manager->game = &game;

    GameObject* canvas = Root(e, "Canvas");
    canvas->AddComponent<TorvanLandScape>();
    AddImage(canvas, game.art.background, {1, 1, 1, 1});
    BuildTopBar(canvas, manager);

    // Reels: the reel side builds its strips, highlights, win panels and controller here.
    BuildTorvanReels(e, canvas, game);

    BuildBottomBar(canvas, manager);
    BuildNotices(canvas, manager);
    if (withPaytableAndTexts) {
        BuildTorvanExtras(e, canvas);
        BuildTorvanTexts(canvas);
    }
    // The error panel over the overlay: a failed attempt leaves the overlay up, and the
    // player must still read the error and reach Reconnect and Quit.
    BuildLoadingScreen(canvas, manager);
    BuildErrorPanel(canvas, manager);
}

}  // namespace scenes
