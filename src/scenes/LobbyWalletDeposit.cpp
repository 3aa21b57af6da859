/*
 * Assembles the two deposit pop-ups on the wallet layer and hands their widgets to one DepoPanel
 * and one DepoDrawTextToBurmese, which both sit on the first pop-up's backdrop. BuildDeposit runs
 * BuildFirstStep, which creates the two components, and then BuildSecondStep, which dereferences
 * them, so that order is fixed. Presses on tabs and close buttons go to UserMenu, while choices,
 * copying and the deposit itself go to DepoPanel. The loading and prompt panels come last and hang
 * on the layer, not inside either dialog.
 */
#include <array>
#include <string>

#include "app/menu/UserMenu.h"
#include "app/ui/WalletTexts.h"
#include "app/wallet/AutoCloseAfterEnable.h"
#include "app/wallet/DepoDrawTextToBurmese.h"
#include "app/wallet/DepoPanel.h"
#include "app/wallet/PaymentMethods.h"
#include "scenes/AutomationId.h"
#include "scenes/LobbyPopupKit.h"
#include "scenes/LobbyScreens.h"
#include "text/BurmeseText.h"

// The deposit panel (service, amount, Next) and its confirmation panel (receiving account
// with copy buttons, amount, payer's name, six digits, confirm).
namespace scenes {
namespace {

// Six entries fill two rows of the three-column grid in BuildAmountChoice. A seventh would start a
// third row at y 348, running into AnnounceText at y 360.
constexpr std::array<int, 6> presets{3000, 5000, 10000, 20000, 50000, 100000};

// Puts the DepoPanel prefix on the field name, so "BankName" is wired as "DepoPanel.BankName". It
// returns Wire's result, which lets BuildDeposit wire and assign in one expression.
GameObject* WireField(GameObject* o, const std::string& field) { return Wire(o, "DepoPanel." + field); }

// The gold pill marks the side being shown and gets no binding here; only the purple one leads
// elsewhere. Both captions are created empty and handed to labels, so this function decides no
// wording.
void BuildTabs(GameObject* dialog, DepoDrawTextToBurmese* labels, UserMenu* menu) {
    engine::Button* deposit = AddPill(dialog, "DepositTab", {60, 12}, {200, 64}, "btn_gold", "", 26);
    labels->Deposit = AddText(FillNode(deposit->gameObject(), "Text"), "", 26, popupInk);
    engine::Button* withdraw = AddPill(dialog, "WithdrawlTab", {280, 12}, {200, 64}, "btn_purple", "", 26);
    labels->Withdrawl = AddText(FillNode(withdraw->gameObject(), "Text"), "", 26);
    // The other side of the wallet, in place of this one.
    Bind(withdraw, "UserMenu.WithdrawlSettinngShowPopup", [menu] {
        // The deposit side is closed before the other one is opened. The lambda holds a raw
        // UserMenu pointer, so the menu must outlive this button.
        menu->CloseDepositPopup();
        menu->WithdrawlSettinngShowPopup();
    });
}

void BuildServiceChoice(GameObject* dialog, DepoPanel* panel) {
    GameObject* logo = Node(dialog, "Depoimage", {0, 0}, {170, 210}, {180, 180});
    // The picture starts as logo_kpay whatever the order of kPaymentMethods, because ChooseMethod
    // is not called during building.
    panel->Depoimage = AddImage(logo, "logo_kpay");
    WireField(logo, "Depoimage");
    panel->DepositText = AddCaption(dialog, "DepositText", {40, 310}, {260, 48}, 26, popupGold,
                                    engine::TextAlign::Center);
    WireField(panel->DepositText->gameObject(), "DepositText");
    // One button per service, in a row under the logo.
    const float pitch = 120, first = 170 - pitch * static_cast<float>(kPaymentMethods.size() - 1) / 2;
    // The row is centred on x 170, under the logo: with three services the centres fall at 50, 170
    // and 290, with two at 110 and 230. Each lambda copies its own row, and ChooseMethod receives
    // that index into kPaymentMethods, so the table's order matters to both sides.
    for (std::size_t row = 0; row < kPaymentMethods.size(); ++row) {
        const PaymentMethod& method = kPaymentMethods[row];
        GameObject* o = Node(dialog, std::string(method.shownName) + "Button", {0, 0}, {first + pitch * static_cast<float>(row), 420}, {100, 100});
        Bind(AddButton(o, method.logo), std::string("DepoPanel.") + method.chooseOperation, [panel, row] { panel->ChooseMethod(row); });
    }
}

void BuildAmountChoice(GameObject* dialog, DepoPanel* panel) {
    // "3000+" is only a hint inside the empty field. The settings below limit the kind and number
    // of characters, not the smallest amount.
    panel->DepositAmountInput = AddInput(dialog, "DepositAmountInput", {340, 100}, {520, 68}, "3000+", 28);
    panel->DepositAmountInput->contentType = engine::ContentType::IntegerNumber;
    panel->DepositAmountInput->characterLimit = 10;
    WireField(panel->DepositAmountInput->gameObject(), "DepositAmountInput");
    for (std::size_t i = 0; i < presets.size(); ++i) {
        int amount = presets[i];
        // Column is i % 3 and row is i / 3. Entry 4, the 50000 pill, gets column 1 and row 1, so x
        // is 340 + 180 = 520 and y is 188 + 80 = 268.
        Vec2 at{340 + 180.0f * static_cast<float>(i % 3), 188 + 80.0f * static_cast<float>(i / 3)};
        engine::Button* b = AddPill(dialog, "Preset" + std::to_string(amount), at, {160, 64}, "btn_amount",
                                    std::to_string(amount), 26);
        BIND_OPERATION_ARG(b, panel, SetDepositAmount, amount);
    }
    panel->AnnounceText = AddCaption(dialog, "AnnounceText", {340, 360}, {520, 120}, 18, popupCream);
    WireField(panel->AnnounceText->gameObject(), "AnnounceText");
    GameObject* next = Node(dialog, "NextButton", {0.5f, 1}, {0, -56}, {240, 76});
    panel->NextButton =
        BIND_OPERATION(AddButton(next, "btn_gold", BurmeseText::DisplayForm(WalletTexts::Next), 28), panel, ConfirmNext);
    CaptionOf(panel->NextButton)->color = popupInk;
}

// The panel and labels arguments are references to the caller's pointers, filled in here so that
// the second step can go on with the same two objects.
void BuildFirstStep(const WalletLayer& w, DepoPanel*& panel, DepoDrawTextToBurmese*& labels) {
    PopupPair pair = AddPopup(w.layer, "DepsoitSettingPanel1", {900, 580}, "panel_popup_large");
    WIRE_FIELD(w.menu, DepsoitSettingPanel1, pair.backdrop);
    WIRE_FIELD(w.menu, DepositSettingObject1, pair.dialog);
    UserMenu* menu = w.menu;
    BIND_OPERATION(AddCloseButton(pair.dialog), menu, CloseDepositPopup);
    // Both components must exist before the Build calls below, which store widgets straight into
    // their fields.
    labels = pair.backdrop->AddComponent<DepoDrawTextToBurmese>();
    panel = pair.backdrop->AddComponent<DepoPanel>();
    panel->Um = w.menu;
    panel->lg = w.login;
    panel->requests = w.requests;
    BuildTabs(pair.dialog, labels, w.menu);
    BuildServiceChoice(pair.dialog, panel);
    BuildAmountChoice(pair.dialog, panel);
}

// One row of the confirmation panel: caption, value, and a copy button when `copy` is set.
engine::Text* AccountRow(GameObject* dialog, float y, engine::Text*& caption, const std::string& value) {
    // A row is only a caption and a value; its copy button comes from a separate CopyButton call
    // with the same y. The caption goes out through the reference, usually into a labels field,
    // and the value text is returned. The value string is both object name and wired field name,
    // so it must match the DepoPanel field.
    caption = AddCaption(dialog, value + "Caption", {50, y}, {300, 56}, 22, popupGold, engine::TextAlign::Right);
    engine::Text* shown = AddCaption(dialog, value, {370, y}, {300, 56}, 28);
    WireField(shown->gameObject(), value);
    return shown;
}

// The op string only names things: "CopyName" gives the object CopyNameButton and the identifier
// DepoPanel.CopyName. What runs is the member pointer, so callers must pass a matching pair.
engine::Text* CopyButton(GameObject* dialog, float y, const std::string& op, DepoPanel* panel, void (DepoPanel::*copy)()) {
    engine::Button* b = AddPill(dialog, op + "Button", {690, y}, {170, 56}, "btn_purple", "", 22);
    GameObject* mark = Node(b->gameObject(), "Mark", {0, 0.5f}, {30, 0}, {40, 40});
    AddImage(mark, "btn_copy");
    // The caption is centred at x 104 instead of the pill's middle, 85, to leave the left end to
    // the copy mark.
    engine::Text* caption = AddText(Node(b->gameObject(), "Text", {0, 0.5f}, {104, 0}, {120, 50}), "", 22);
    Bind(b, "DepoPanel." + op, [panel, copy] { (panel->*copy)(); });
    return caption;
}

void BuildSecondStep(const WalletLayer& w, DepoPanel* panel, DepoDrawTextToBurmese* labels) {
    PopupPair pair = AddPopup(w.layer, "DepsoitSettingPanel2", {900, 580}, "panel_popup_large");
    WIRE_FIELD(w.menu, DepsoitSettingPanel2, pair.backdrop);
    WIRE_FIELD(w.menu, DepositSettingObject2, pair.dialog);
    UserMenu* menu = w.menu;
    BIND_OPERATION(AddCloseButton(pair.dialog), menu, CloseDepositPopup2);
    GameObject* d = pair.dialog;
    AddTitle(d, BurmeseText::DisplayForm(WalletTexts::Deposit));

    // Each row and its copy button share one y, and rows are 68 apart: 96, 164, 232. The amount
    // row has no copy button.
    panel->BankName = AccountRow(d, 96, labels->BankAcc, "BankName");
    labels->Copy1 = CopyButton(d, 96, "CopyName", panel, &DepoPanel::CopyName);
    panel->BankNumber = AccountRow(d, 164, labels->BankPhone, "BankNumber");
    labels->Copy2 = CopyButton(d, 164, "CopyNumber", panel, &DepoPanel::CopyNumber);
    panel->DepositAmount = AccountRow(d, 232, labels->DepoBalance, "DepositAmount");
    // Overrides the colour AccountRow gave the value, setting the amount apart from the account
    // details.
    panel->DepositAmount->color = popupGold;

    labels->UserName = AddCaption(d, "UserNameCaption", {50, 306}, {300, 68}, 18, popupGold, engine::TextAlign::Right);
    panel->DepositerName = AddInput(d, "DepositerName", {370, 306}, {480, 68}, "");
    WireField(panel->DepositerName->gameObject(), "DepositerName");
    labels->SixDigits = AddCaption(d, "SixDigitsCaption", {50, 390}, {300, 68}, 18, popupGold, engine::TextAlign::Right);
    panel->LastDigits = AddInput(d, "LastDigits", {370, 390}, {480, 68}, "000000");
    panel->LastDigits->contentType = engine::ContentType::IntegerNumber;
    // Six is an upper limit only; the field itself still accepts a shorter entry.
    panel->LastDigits->characterLimit = 6;
    WireField(panel->LastDigits->gameObject(), "LastDigits");

    GameObject* confirm = Node(d, "ConfirmButton", {0.5f, 1}, {0, -50}, {260, 76});
    panel->ConfirmButton = BIND_OPERATION(AddButton(confirm, "btn_green"), panel, DepositMoney);
    labels->Confirm = AddText(FillNode(confirm, "Text"), "", 28);

    // "Copied", beside the copy buttons, closing by itself.
    GameObject* note = Node(d, "CopiedNote", {1, 0}, {-160, 260}, {240, 52});
    AddImage(note, "panel_prompt");
    AddText(FillNode(note, "Text"), BurmeseText::DisplayForm(WalletTexts::Copied), 20, popupGold);
    auto* closer = note->AddComponent<AutoCloseAfterEnable>();
    // The note is both the object animated and the object closed, so no wrapper is needed around
    // it.
    closer->animateObj = note;
    closer->closeObj = note;
    closer->delayBeforeClose = 1.0f;
    closer->animationDuration = 0.2f;
    // Hidden only after its closer is fully set up, so the first showing already has its delay and
    // targets. DepoPanel keeps the pointer in CopiedNote.
    note->SetActive(false);
    panel->CopiedNote = note;
}

}  // namespace

void BuildDeposit(const WalletLayer& w) {
    DepoPanel* panel = nullptr;
    DepoDrawTextToBurmese* labels = nullptr;
    BuildFirstStep(w, panel, labels);
    BuildSecondStep(w, panel, labels);
    panel->LoadingPanel = WireField(AddLoading(w.layer, "DepositLoading"), "LoadingPanel");
    // AddPrompt also fills PromptPanelText through its last argument, so the next line, which
    // dereferences it, has to come after this one.
    panel->PromptPanel = WireField(AddPrompt(w.layer, "DepositPrompt", panel->PromptPanelText), "PromptPanel");
    WireField(panel->PromptPanelText->gameObject(), "PromptPanelText");
}

}  // namespace scenes
