#include <array>
#include <string>

#include "app/menu/UserMenu.h"
#include "app/ui/WalletTexts.h"
#include "app/wallet/MoneyRequests.h"
#include "app/wallet/Transactions.h"
#include "engine/ScrollView.h"
#include "scenes/AutomationId.h"
#include "scenes/LobbyPopupKit.h"
#include "scenes/LobbyScreens.h"
#include "text/BurmeseText.h"

// The transaction panel: column heads over a clipped list of rows copied from a hidden
// template row.
namespace scenes {
namespace {

// x is the column's left edge measured from the row's left side, and width runs to the right from
// there.
struct Column {
    const char* cell;  // the row child the list fills
    const char* head;  // Burmese column head
    float x;
    float width;
};

// The last column ends at 876 + 150 = 1026, inside the row width of 1040. Widening a column means
// moving each one after it.
constexpr std::array<Column, 6> columns{{
    {"No", "စဉ်", 16, 70},
    {"Amount", "ငွေ", 96, 170},
    {"Date", "ရက်စွဲ", 276, 280},
    {"Bank", "ဘဏ်", 566, 130},
    {"Type", "အမျိုးအစား", 706, 160},
    {"Status", "အခြေအနေ", 876, 150},
}};
constexpr float rowWidth = 1040;
constexpr float rowHeight = 64;

GameObject* BuildTemplate(GameObject* dialog) {
    GameObject* row = Node(dialog, "HistoryObject", {0.5f, 0}, {0, 0}, {rowWidth, rowHeight});
    AddImage(row, "panel_row");
    for (const Column& c : columns) {
        // Nodes are placed by their centre, so half the width is added to the left edge: Amount
        // sits at 96 + 85 = 181. The heads use the same sum.
        GameObject* cell = Node(row, c.cell, {0, 0.5f}, {c.x + c.width / 2, 0}, {c.width, rowHeight - 8});
        // The names are C strings, so one side is made a std::string to compare the characters
        // instead of the pointers.
        Color color = std::string(c.cell) == "Amount" ? popupGold : popupCream;
        AddText(cell, "", std::string(c.cell) == "Date" ? 20 : 22, color);
    }
    // The template itself stays hidden, so a row copied from it has to be switched on to be seen.
    row->SetActive(false);
    return row;
}

}  // namespace

void BuildHistory(const WalletLayer& w) {
    PopupPair pair = AddPopup(w.layer, "TransactionSettingPanel", {1100, 600}, "panel_popup_large");
    UserMenu* menu = w.menu;
    WIRE_FIELD(menu, TransactionSettingPanel, pair.backdrop);
    WIRE_FIELD(menu, TransactionSettingObject, pair.dialog);
    BIND_OPERATION(AddCloseButton(pair.dialog), menu, CloseTransactionPopup);
    GameObject* d = pair.dialog;
    AddTitle(d, BurmeseText::DisplayForm(WalletTexts::Transactions));
    auto* list = pair.backdrop->AddComponent<Transactions>();
    list->lg = w.login;

    GameObject* heads = Node(d, "Heads", {0.5f, 0}, {0, 110}, {rowWidth, 40});
    for (const Column& c : columns)
        AddText(Node(heads, std::string(c.cell) + "Head", {0, 0.5f}, {c.x + c.width / 2, 0}, {c.width, 36}),
                BurmeseText::DisplayForm(c.head), 20, popupGold);

    // Centred at 352 with a height of 416, the view covers y 144 to 560: below the heads, which
    // end at 130, and inside the 600 dialog.
    GameObject* view = Node(d, "HistoryView", {0.5f, 0}, {0, 352}, {rowWidth, 416});
    view->clipChildren = true;
    GameObject* content = Node(view, "TransactionContent", {0.5f, 0}, {0, 0}, {rowWidth, 0});
    // With the pivot on its top edge, the content starts at the top of the view and grows
    // downwards from a height of 0. A centred pivot would spread it both ways.
    content->rect.pivot = {0.5f, 0};
    WIRE_FIELD(list, TransactionContent, content);
    // The finger drags the rows; the clear plate takes the press over the gaps between them.
    AddImage(view, "", {0, 0, 0, 0}, true);
    view->AddComponent<engine::ScrollView>()->content = content;
    Wire(view, "Transactions.HistoryView");
    GameObject* row = BuildTemplate(d);
    // Matches the content's top pivot, so a copied row's y is the distance to its upper edge.
    row->rect.pivot = {0.5f, 0};
    WIRE_FIELD(list, HistoryObject, row);

    // This loading panel belongs to the dialog, while the prompt goes on the layer above the whole
    // pop-up.
    WIRE_FIELD(list, LoadingPanel, AddLoading(d, "LoadingPanel"));
    WIRE_FIELD(list, PromptPanel, AddPrompt(w.layer, "HistoryPrompt", list->PromptPanelText));
    Wire(list->PromptPanelText->gameObject(), "Transactions.PromptPanelText");
}

void BuildWallet(GameObject* screen, Login* login) {
    GameObject* layer = screen->FindDescendant("PopupLayer");
    GameObject* menuObject = layer ? layer->FindDescendant("UserMenu") : nullptr;
    UserMenu* menu = menuObject ? menuObject->GetComponent<UserMenu>() : nullptr;
    if (!menu) return;
    // The money actions live on the layer, not on their panels: closing a panel loses no outcome.
    auto* requests = Node(layer, "MoneyRequests", {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<MoneyRequests>();
    requests->lg = login;
    WalletLayer w{layer, menu, login, requests};
    BuildDeposit(w);
    BuildWithdrawal(w);
    BuildHistory(w);
    // Above every wallet pop-up: the outcome of an action whose panel was closed.
    WIRE_FIELD(requests, PromptPanel, AddPrompt(layer, "MoneyPrompt", requests->PromptPanelText));
    Wire(requests->PromptPanelText->gameObject(), "MoneyRequests.PromptPanelText");
    // The Wallet tab opens the wallet itself (its deposit side first).
    if (GameObject* tab = screen->FindDescendant("WalletImage"))
        if (auto* button = tab->GetComponent<engine::Button>())
            BIND_OPERATION(button, menu, DepositSettinngShowPopup);
}

}  // namespace scenes
