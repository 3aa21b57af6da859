/*
 * Hangs empty text labels under nodes of the slot canvas and records them in one TorvanBurmese
 * component, which is added to the canvas first so that the helpers can fill its pointers. The
 * nodes are looked up by name once, during the call, so the buttons, the auto-spin list and the
 * total-win caption must already exist. Where a button or caption is not found, its labels are
 * skipped.
 */
#include "scenes/TorvanTexts.h"

#include <string>

#include "app/i18n/TorvanBurmese.h"
#include "scenes/SceneKit.h"
#include "scenes/AutomationId.h"

namespace scenes {
namespace {

const Color gold{1.0f, 0.84f, 0.3f, 1};
const Color cream{1.0f, 0.96f, 0.86f, 1};

engine::Text* Caption(GameObject* parent, const std::string& field, Vec2 anchor, Vec2 position, Vec2 size,
                      int fontSize, Color color) {
    GameObject* o = Node(parent, field, anchor, position, size);
    engine::Text* t = AddText(o, "", fontSize, color);
    Wire(o, "TorvanBurmese." + field);
    return t;
}

// The caption of a button built elsewhere, over its lower part so its icon stays in sight.
engine::Text* OnButton(GameObject* canvas, const char* button, const std::string& field, float y, Vec2 size,
                       int fontSize) {
    GameObject* o = canvas->FindDescendant(button);
    if (!o) return nullptr;
    engine::Text* t = Caption(o, field, {0.5f, 0.5f}, {0, y}, size, fontSize, cream);
    t->bold = true;
    return t;
}

void BetFacts(GameObject* canvas, TorvanBurmese* table) {
    GameObject* box = Node(canvas, "BetFacts", {1, 0}, {-82, 235}, {150, 230});
    AddImage(box, "panel_value");
    // Under the auto-spin list and every panel built after it, which open over this corner.
    if (GameObject* list = canvas->FindDescendant("SpinList"); list && list->parent() == canvas)
        box->SetSiblingIndex(list->SiblingIndex());
    // Heights and centres leave gaps inside the 230-high box: the three labels span 10 to 70, 80
    // to 120 and 130 to 210.
    table->totalbet = Caption(box, "totalbet", {0.5f, 0}, {0, 40}, {140, 60}, 18, gold);
    table->Bet1024 = Caption(box, "Bet1024", {0.5f, 0}, {0, 100}, {140, 40}, 18, cream);
    table->betMultiplyer = Caption(box, "betMultiplyer", {0.5f, 0}, {0, 170}, {140, 80}, 16, cream);
}

void HighestBet(GameObject* canvas, TorvanBurmese* table) {
    GameObject* max = canvas->FindDescendant("MaxBetButton");
    // Without the button both highest-bet pointers stay unassigned.
    if (!max) return;
    // Two lines in place of the button's one-word caption.
    if (GameObject* word = max->FindDescendant("Text")) word->SetActive(false);
    // Measured from the button's centre with y down, the two lines span -30 to -2 and -3 to 25.
    table->HighestBetTop = Caption(max, "HighestBetTop", {0.5f, 0.5f}, {0, -16}, {116, 28}, 18, cream);
    table->HighestBetBot = Caption(max, "HighestBetBot", {0.5f, 0.5f}, {0, 11}, {116, 28}, 18, cream);
}

}  // namespace

void BuildTorvanTexts(GameObject* canvas) {
    auto* table = canvas->AddComponent<TorvanBurmese>();
    BetFacts(canvas, table);
    HighestBet(canvas, table);
    table->Spin = OnButton(canvas, "SpinButton", "Spin", 50, {120, 30}, 20);
    table->StopSpin = OnButton(canvas, "StopSpinButton", "StopSpin", 50, {120, 30}, 20);
    // This caption already exists with its own text, so it is handed to the table instead of being
    // covered by a second label.
    if (GameObject* total = canvas->FindDescendant("TotalWinCaption")) {
        WIRE_FIELD(table, TotalWin, total->GetComponent<engine::Text>());
    }
}

}  // namespace scenes
