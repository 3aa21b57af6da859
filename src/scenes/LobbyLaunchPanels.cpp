/*
 * Builds two hidden panels that fill the canvas, one to show while a game is connecting and one
 * for a launch error. Both are tagged and wired here and then left inactive; the code that
 * launches games shows them.
 */
#include "scenes/LobbyLaunchPanels.h"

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

void BuildErrorPanel(GameObject* canvas) {
    GameObject* panel = FillNode(canvas, "ErrorPanel");
    panel->tag = "ErrorPanel";
    AddImage(panel, "panel_backdrop", white, true);
    GameObject* box = Node(panel, "Box", {0.5f, 0.5f}, {0, 0}, {560, 340});
    AddImage(box, "panel_error");
    AddImage(Node(box, "Warning", {0.5f, 0}, {0, 80}, {96, 96}), "icon_warning");
    GameObject* text = Node(box, "ErrorText", {0.5f, 0.5f}, {0, 30}, {480, 48});
    // The tag is on the label's own node, so a search by tag reaches the text directly, without a
    // walk through the box.
    text->tag = "ErrorText";
    AddText(text, "", 30, gold);
    Wire(text, "APIManager.ErrorMessage");
    GameObject* close = Node(box, "Close", {0.5f, 1}, {0, -60}, {240, 80});
    // OK hides the panel and does nothing else; the launch is not tried again.
    Bind(AddButton(close, "btn_ok", "OK"), "APIManager.ErrorPanel.Close", [panel] { panel->SetActive(false); });
    Wire(panel, "APIManager.BadErrorMessagePanel");
    panel->SetActive(false);
}

}  // namespace

void BuildLaunchPanels(GameObject* canvas) {
    BuildConnectingPanel(canvas);
    // Built second, so an error is drawn over the connecting panel if both are showing.
    BuildErrorPanel(canvas);
}

}  // namespace scenes
