/*
 * Builds three sets of full-screen panels on the lobby canvas, with every panel hidden until a
 * launch needs it. The connecting and launch error panels carry tags by which they are found,
 * while the loading and failure panels hang under one GamePage root. Its GamePageScreen receives
 * their labels, bar and panels as fields and answers their close and retry buttons.
 */
#include "scenes/LobbyLaunchPanels.h"

#include "app/lobby/GamePageScreen.h"
#include "app/lobby/LoadingSpinner.h"
#include "scenes/AutomationId.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

const Color white{1, 1, 1, 1};
const Color gold{1.0f, 0.84f, 0.3f, 1};

// Shown while a launch waits for its address; the backdrop takes the taps meanwhile.
void BuildConnectingPanel(GameObject* canvas) {
    GameObject* panel = FillNode(canvas, "ConnectingPanel");
    panel->tag = "ConnectingPanel";
    AddImage(panel, "panel_backdrop", white, true);
    GameObject* box = Node(panel, "Box", {0.5f, 0.5f}, {0, 0}, {460, 260});
    AddImage(box, "panel_prompt");
    AddImage(Node(box, "Spinner", {0.5f, 0.5f}, {0, -30}, {96, 96}), "icon_loading");
    AddText(Node(box, "Text", {0.5f, 1}, {0, -50}, {400, 40}), "Connecting...", 28);
    Wire(panel, "APIManager.LoadingAnimationPanel");
    panel->SetActive(false);
}

// The message label starts empty and has its own tag, so its text has to be set before the panel
// is shown. OK only hides the panel; the old message stays in the label until it is overwritten.
void BuildErrorPanel(GameObject* canvas) {
    GameObject* panel = FillNode(canvas, "ErrorPanel");
    panel->tag = "ErrorPanel";
    AddImage(panel, "panel_backdrop", white, true);
    GameObject* box = Node(panel, "Box", {0.5f, 0.5f}, {0, 0}, {560, 340});
    AddImage(box, "panel_error");
    AddImage(Node(box, "Warning", {0.5f, 0}, {0, 80}, {96, 96}), "icon_warning");
    GameObject* text = Node(box, "ErrorText", {0.5f, 0.5f}, {0, 30}, {480, 48});
    text->tag = "ErrorText";
    AddText(text, "", 30, gold);
    Wire(text, "APIManager.ErrorMessage");
    GameObject* close = Node(box, "Close", {0.5f, 1}, {0, -60}, {240, 80});
    Bind(AddButton(close, "btn_ok", "OK"), "APIManager.ErrorPanel.Close", [panel] { panel->SetActive(false); });
    Wire(panel, "APIManager.BadErrorMessagePanel");
    panel->SetActive(false);
}

// The game page's own screens, over the lobby while the page loads or when it cannot be
// shown; the root takes no taps itself, each panel's backdrop does while it is shown.
void BuildGamePageScreen(GameObject* canvas) {
    // The component sits on the root, which stays active, so hiding either panel does not switch
    // off the object that controls them.
    GameObject* root = FillNode(canvas, "GamePage");
    auto* screen = root->AddComponent<GamePageScreen>();

    GameObject* loading = FillNode(root, "GameLoadingPanel");
    AddImage(loading, "panel_backdrop", white, true);
    GameObject* box = Node(loading, "Box", {0.5f, 0.5f}, {0, 0}, {640, 320});
    AddImage(box, "panel_prompt");
    GameObject* spinner = Node(box, "Spinner", {0.5f, 0.5f}, {0, -70}, {80, 80});
    AddImage(spinner, "icon_loading");
    spinner->AddComponent<LoadingSpinner>();
    WIRE_FIELD(screen, LoadingText, AddText(Node(box, "Text", {0.5f, 0.5f}, {0, 10}, {580, 44}), "", 28));
    GameObject* bar = Node(box, "Bar", {0.5f, 0.5f}, {0, 60}, {520, 36});
    AddImage(bar, "loading_bar_frame");
    auto* fill = AddImage(Node(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {504, 22}), "loading_bar_fill");
    // The bar starts empty and grows with fillAmount. Its 504 by 22 picture inside the 520 by 36
    // frame leaves a rim of 8 at the sides and 7 above and below.
    fill->fill = engine::ImageFill::Horizontal;
    fill->fillAmount = 0;
    WIRE_FIELD(screen, LoadingBar, fill);
    // The failure card's Close button below uses this same id and also calls Close, so the id
    // alone does not tell the two buttons apart.
    Bind(AddButton(Node(box, "Close", {1, 0}, {-40, 40}, {72, 72}), "btn_close"), "GamePageScreen.Close",
         [screen] { screen->Close(); });
    WIRE_FIELD(screen, LoadingPanel, loading);
    loading->SetActive(false);

    GameObject* failure = FillNode(root, "GameFailurePanel");
    AddImage(failure, "panel_backdrop", white, true);
    GameObject* card = Node(failure, "Box", {0.5f, 0.5f}, {0, 0}, {640, 380});
    AddImage(card, "panel_error");
    AddImage(Node(card, "Warning", {0.5f, 0}, {0, 80}, {96, 96}), "icon_warning");
    auto* message = AddText(Node(card, "Text", {0.5f, 0.5f}, {0, 20}, {560, 100}), "", 26, gold);
    WIRE_FIELD(screen, FailureText, message);
    // Retry and Close are 240 wide with positions 270 apart, which leaves a gap of 30 between
    // them.
    Bind(AddButton(Node(card, "Retry", {0.5f, 1}, {-135, -60}, {240, 84}), "btn_green", "Retry"),
         "GamePageScreen.Retry", [screen] { screen->Retry(); });
    Bind(AddButton(Node(card, "Close", {0.5f, 1}, {135, -60}, {240, 84}), "btn_red", "Close"),
         "GamePageScreen.Close", [screen] { screen->Close(); });
    WIRE_FIELD(screen, FailurePanel, failure);
    failure->SetActive(false);
}

}  // namespace

// The canvas receives the three sets as children in this order, with the game page's last.
void BuildLaunchPanels(GameObject* canvas) {
    BuildConnectingPanel(canvas);
    BuildErrorPanel(canvas);
    BuildGamePageScreen(canvas);
}

}  // namespace scenes
