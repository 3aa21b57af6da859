/*
 * Assembles the withdrawal pop-up and the bank card pop-up, and ties them together through shared
 * labels. BuildWithdrawal first builds the withdrawal panel, whose WithdrawlBurmese component and
 * account label are then passed to BuildBankCard. BankCardPanel therefore points at texts
 * displayed on the first pop-up, while WithdrawlBurmese holds captions that lie on the second.
 * Opening and closing go through UserMenu, the withdrawal through WithdrawlBurmese and the binding
 * of an account through BankCardPanel.
 */
#include <string>

#include "app/menu/UserMenu.h"
#include "app/ui/WalletTexts.h"
#include "app/wallet/BankCardPanel.h"
#include "app/wallet/PaymentMethods.h"
#include "app/wallet/WithdrawlBurmese.h"
#include "scenes/AutomationId.h"
#include "scenes/LobbyPopupKit.h"
#include "scenes/LobbyScreens.h"
#include "text/BurmeseText.h"

// The withdrawal panel (remembered account, amount, confirm) and the bank card panel
// (holder's name, number, payment method, bind).
namespace scenes {
namespace {

const Color errorRed{1.0f, 0.45f, 0.4f, 1};

// Takes the full identifier apart from the object name, because labels here belong to two
// components and the names can differ: the object NameCaption is wired as WithdrawlBurmese.Name.
engine::Text* Caption(GameObject* dialog, const std::string& name, Vec2 at, Vec2 size, const std::string& id,
                      int fontSize = 24, Color color = popupGold) {
    engine::Text* t = AddCaption(dialog, name, at, size, fontSize, color, engine::TextAlign::Left);
    Wire(t->gameObject(), id);
    return t;
}

// Mirrors the deposit panel's tabs with the colours swapped: gold marks the current side, which
// gets no binding. Unlike there, the captions are set here directly.
void BuildTabs(GameObject* dialog, UserMenu* menu) {
    engine::Button* deposit = AddPill(dialog, "DepositTab", {60, 12}, {200, 64}, "btn_purple",
                                      BurmeseText::DisplayForm(WalletTexts::Deposit), 26);
    Bind(deposit, "UserMenu.DepositSettinngShowPopup", [menu] {
        // Closes this side before opening the other, as the deposit panel's tab does in reverse.
        menu->CloseWithdrawlPopup();
        menu->DepositSettinngShowPopup();
    });
    engine::Button* withdraw = AddPill(dialog, "WithdrawlTab", {280, 12}, {200, 64}, "btn_gold",
                                       BurmeseText::DisplayForm(WalletTexts::Withdrawl), 26);
    CaptionOf(withdraw)->color = popupInk;
}

// Returns the component and also passes out the account label through the reference, since
// BuildBankCard needs both.
WithdrawlBurmese* BuildWithdrawalPanel(const WalletLayer& w, engine::Text*& bankAccount) {
    PopupPair pair = AddPopup(w.layer, "WithdrawlSettingPanel1", {900, 560}, "panel_popup_large");
    UserMenu* menu = w.menu;
    WIRE_FIELD(menu, WithdrawlSettingPanel1, pair.backdrop);
    WIRE_FIELD(menu, WithdrawlSettingObject1, pair.dialog);
    BIND_OPERATION(AddCloseButton(pair.dialog), menu, CloseWithdrawlPopup);
    BuildTabs(pair.dialog, menu);
    auto* panel = pair.backdrop->AddComponent<WithdrawlBurmese>();
    panel->Um = menu;
    panel->lg = w.login;
    panel->requests = w.requests;
    GameObject* d = pair.dialog;

    // The remembered payout account, and the button that changes it.
    GameObject* account = Node(d, "AccountPlate", {0, 0}, {390, 150}, {440, 110});
    // The plate is centred on 390, 150 and covers x 170 to 610 and y 95 to 205. The account and
    // phone captions are its children, placed relative to it, so they move along with it.
    AddImage(account, "panel_input");
    panel->BankText = Caption(d, "BankText", {60, 128}, {100, 44}, "WithdrawlBurmese.BankText", 26);
    // The bank card panel's BankAccount label shows here, on the panel that uses the account.
    bankAccount = Caption(account, "BankAccount", {20, 8}, {400, 44}, "BankCardPanel.BankAccount", 26, popupCream);
    panel->BankPhone = Caption(account, "BankPhone", {20, 56}, {400, 44}, "WithdrawlBurmese.BankPhone", 26, popupCream);
    // The same text object later becomes the card's BankAccount too, so a change made through
    // either component shows in this one label.
    panel->BankAccountName = bankAccount;
    engine::Button* bind = AddPill(d, "BindBankButton", {640, 106}, {220, 88}, "btn_purple", "", 22);
    // The panel this opens is not built yet. That works because the operation runs on a press,
    // after BuildBankCard has wired WithdrawlSettingPanel2 into the menu.
    BIND_OPERATION(bind, menu, WithdrawlSettinngShowPopup2);
    WIRE_FIELD(panel, BindBankText, AddText(FillNode(bind->gameObject(), "Text"), "", 22));

    panel->WithdrawlAmountText = Caption(d, "WithdrawlAmountText", {60, 246}, {260, 44}, "WithdrawlBurmese.WithdrawlAmountText");
    panel->AmountText = Caption(d, "AmountText", {790, 290}, {80, 44}, "WithdrawlBurmese.AmountText", 26);
    panel->Amount = AddInput(d, "Amount", {60, 290}, {710, 68}, "1000+", 28);
    panel->Amount->contentType = engine::ContentType::IntegerNumber;
    // Limits length, not value; the "1000+" above is a hint and enforces no minimum.
    panel->Amount->characterLimit = 12;
    Wire(panel->Amount->gameObject(), "WithdrawlBurmese.Amount");

    GameObject* confirm = Node(d, "ConfirmButton", {0.5f, 1}, {0, -60}, {260, 76});
    panel->ConfirmButton = BIND_OPERATION(AddButton(confirm, "btn_green"), panel, WithdrawMoney);
    WIRE_FIELD(panel, Confrim, AddText(FillNode(confirm, "Text"), "", 28));
    return panel;
}

// Must run after BuildWithdrawalPanel: it reads panel->BankPhone and needs the label made there.
void BuildBankCard(const WalletLayer& w, WithdrawlBurmese* panel, engine::Text* bankAccount) {
    PopupPair pair = AddPopup(w.layer, "WithdrawlSettingPanel2", {760, 540}, "panel_popup_large");
    UserMenu* menu = w.menu;
    WIRE_FIELD(menu, WithdrawlSettingPanel2, pair.backdrop);
    WIRE_FIELD(menu, WithdrawlSettingObject2, pair.dialog);
    BIND_OPERATION(AddCloseButton(pair.dialog), menu, CloseWithdrawlPopup2);
    GameObject* d = pair.dialog;
    auto* card = pair.backdrop->AddComponent<BankCardPanel>();
    // These two labels stay on the withdrawal panel; the card only borrows the pointers, so they
    // must live as long as the card uses them.
    card->BankAccount = bankAccount;
    card->BankNumber = panel->BankPhone;
    card->uM = menu;

    // The title, the two field captions and the button caption in this dialog belong to
    // WithdrawlBurmese, while the inputs, the dropdown and the error text belong to the card. A
    // new widget has to be wired to the right one of the two.
    WIRE_FIELD(panel, bank, AddTitle(d, ""));
    panel->Name = Caption(d, "NameCaption", {50, 110}, {180, 68}, "WithdrawlBurmese.Name");
    WIRE_FIELD(card, BankNameinputField, AddInput(d, "BankNameinputField", {240, 110}, {460, 68}, ""));
    panel->Phone = Caption(d, "PhoneCaption", {50, 196}, {180, 68}, "WithdrawlBurmese.Phone");
    card->PhoneNumberinputField = AddInput(d, "PhoneNumberinputField", {240, 196}, {460, 68}, "09xxxxxxxxx");
    // The hint begins with 0, which a conversion to a number would drop, so the entry has to be
    // handled as text to keep it.
    card->PhoneNumberinputField->contentType = engine::ContentType::IntegerNumber;
    card->PhoneNumberinputField->characterLimit = 15;
    Wire(card->PhoneNumberinputField->gameObject(), "BankCardPanel.PhoneNumberinputField");

    // Node places by centre, unlike the inputs above: 470 less half of 460 gives a left edge at
    // 240, in line with them, and 316 less 34 gives a top at 282, continuing their step of 86.
    GameObject* drop = Node(d, "paymentDropdown", {0, 0}, {470, 316}, {460, 68});
    AddImage(drop, "panel_input", {1, 1, 1, 1}, true);
    AddText(drop, "", 26, popupCream, engine::TextAlign::Left);
    card->paymentDropdown = drop->AddComponent<engine::Dropdown>();
    // Options follow the order of kPaymentMethods, so an option's index is also its index in that
    // table. Adding or reordering options apart from the table would break that match.
    for (const PaymentMethod& method : kPaymentMethods) card->paymentDropdown->options.emplace_back(method.listName);
    Wire(drop, "BankCardPanel.paymentDropdown");

    GameObject* confirm = Node(d, "BindButton", {0.5f, 1}, {0, -54}, {240, 76});
    BIND_OPERATION(AddButton(confirm, "btn_green"), card, ConfirmBank);
    WIRE_FIELD(panel, Confirmbank, AddText(FillNode(confirm, "Text"), "", 28));

    // The plate and the message are one object: the pop scales and hides both.
    GameObject* error = Node(d, "errorText", {0.5f, 0}, {0, 400}, {700, 64});
    AddImage(error, "panel_prompt");
    WIRE_FIELD(card, errorText, AddText(error, "", 20, errorRed));
    // Starts hidden, so no empty plate shows before there is a message.
    error->SetActive(false);
}

}  // namespace

void BuildWithdrawal(const WalletLayer& w) {
    // Null until BuildWithdrawalPanel fills it, hence the order of the two calls below.
    engine::Text* bankAccount = nullptr;
    WithdrawlBurmese* panel = BuildWithdrawalPanel(w, bankAccount);
    BuildBankCard(w, panel, bankAccount);
    WIRE_FIELD(panel, LoadingPanel, AddLoading(w.layer, "WithdrawLoading"));
    // The prompt hangs on the layer, outside both dialogs. AddPrompt fills PromptPanelText as
    // well, which the next line relies on.
    WIRE_FIELD(panel, PromptPanel, AddPrompt(w.layer, "WithdrawPrompt", panel->PromptPanelText));
    Wire(panel->PromptPanelText->gameObject(), "WithdrawlBurmese.PromptPanelText");
}

}  // namespace scenes
