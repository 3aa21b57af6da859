#include "scenes/TorvanHistory.h"

#include <array>
#include <string>

#include "app/history/SpinHistoryPanel.h"
#include "engine/ScrollView.h"
#include "scenes/AutomationId.h"
#include "scenes/LobbyPopupKit.h"

// Column heads over a clipped, scrolled list of rows copied from a hidden template row, with
// Newer and Older under it; a full-screen backdrop takes every touch while it is open.
namespace scenes {
namespace {

struct Column {
    const char* cell;
    engine::Text* SpinHistoryPanel::*head;
    float x, width;
};

const std::array<Column, 5> columns{{
    {"Time", &SpinHistoryPanel::TimeHead, 20, 300},
    {"Bet", &SpinHistoryPanel::BetHead, 330, 170},
    {"Win", &SpinHistoryPanel::WinHead, 510, 170},
    {"FreeGames", &SpinHistoryPanel::FreeGamesHead, 690, 150},
    {"Balance", &SpinHistoryPanel::BalanceHead, 850, 190},
}};
constexpr float rowWidth = 1060;
constexpr float rowHeight = 36;
constexpr float rowPitch = 40;

GameObject* BuildRowTemplate(GameObject* dialog) {
    GameObject* row = Node(dialog, "SpinRow", {0.5f, 0}, {0, 0}, {rowWidth, rowHeight});
    row->rect.pivot = {0.5f, 0};
    AddImage(row, "panel_row");
    for (const Column& c : columns) {
        GameObject* cell = Node(row, c.cell, {0, 0.5f}, {c.x + c.width / 2, 0}, {c.width, rowHeight - 4});
        AddText(cell, "", 20, std::string(c.cell) == "Win" ? popupGold : popupCream);
    }
    row->SetActive(false);
    return row;
}

}  // namespace

GameObject* BuildTorvanHistory(GameObject* canvas) {
    // Its button first, so the open overlay covers it.
    GameObject* open = Node(canvas, "HistoryButton", {0, 0.5f}, {80, 170}, {72, 72});
    PopupPair pair = AddPopup(canvas, "SpinHistory", {1120, 620}, "panel_popup_large");
    auto* history = pair.backdrop->AddComponent<SpinHistoryPanel>();
    history->rowPitch = rowPitch;
    WIRE_FIELD(history, Panel, pair.backdrop);
    GameObject* d = pair.dialog;
    // The dialog at rest: the pop-up kit's animations are the lobby's, this overlay opens at once.
    d->rect.scale = {1, 1, 1};
    WIRE_FIELD(history, Title, AddTitle(d, ""));
    BIND_OPERATION(AddCloseButton(d), history, Close);

    GameObject* heads = Node(d, "Heads", {0.5f, 0}, {0, 112}, {rowWidth, 36});
    for (const Column& c : columns) {
        engine::Text* head = AddText(Node(heads, std::string(c.cell) + "Head", {0, 0.5f}, {c.x + c.width / 2, 0}, {c.width, 34}),
                                     "", 20, popupGold);
        history->*c.head = head;
        Wire(head->gameObject(), std::string("SpinHistoryPanel.") + c.cell + "Head");
    }

    GameObject* view = Node(d, "SpinList", {0.5f, 0}, {0, 338}, {rowWidth, 400});
    view->clipChildren = true;
    GameObject* content = Node(view, "Rows", {0.5f, 0}, {0, 0}, {rowWidth, 0});
    content->rect.pivot = {0.5f, 0};
    WIRE_FIELD(history, RowContainer, content);
    // The finger drags the rows; the clear plate takes the press over the gaps between them.
    AddImage(view, "", {0, 0, 0, 0}, true);
    view->AddComponent<engine::ScrollView>()->content = content;
    Wire(view, "SpinHistoryPanel.SpinList");
    WIRE_FIELD(history, RowTemplate, BuildRowTemplate(d));
    WIRE_FIELD(history, Message, AddText(Node(d, "Message", {0.5f, 0}, {0, 300}, {800, 60}), "", 26, popupCream));
    WIRE_FIELD(history, LoadingPanel, AddLoading(d, "Loading"));

    // A caption from the start: the panel puts the language's words on it when it opens.
    engine::Button* newer = AddPill(d, "Newer", {120, 548}, {200, 56}, "btn_green", "Newer", 22);
    BIND_OPERATION(newer, history, Newer);
    WIRE_FIELD(history, NewerButton, newer->gameObject());
    history->NewerCaption = CaptionOf(newer);
    engine::Button* older = AddPill(d, "Older", {800, 548}, {200, 56}, "btn_green", "Older", 22);
    BIND_OPERATION(older, history, Older);
    WIRE_FIELD(history, OlderButton, older->gameObject());
    history->OlderCaption = CaptionOf(older);
    WIRE_FIELD(history, PageText, AddText(Node(d, "PageText", {0.5f, 0}, {0, 576}, {300, 40}), "", 22, popupCream));
    newer->gameObject()->SetActive(false);
    older->gameObject()->SetActive(false);

    BIND_OPERATION(AddButton(open, "btn_history"), history, Open);
    return pair.backdrop;
}

}  // namespace scenes
