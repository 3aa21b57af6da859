/*
 * Builds the profile, password and service pop-ups on one layer of the lobby screen and ties them
 * to a single UserMenu component. That component holds each pop-up's backdrop and dialog, and the
 * buttons call its show and close methods. BuildUserMenu makes the layer and the component first
 * because the builders need both. The object names are shared with the tab pages, which later look
 * up captions and password fields by name to make them follow the language.
 */
#include <array>
#include <string>

#include "app/account/Login.h"
#include "app/menu/ContactOnClick.h"
#include "app/menu/PasswordToggle.h"
#include "app/menu/ProfileAvatar.h"
#include "app/menu/ProfileIconSelector.h"
#include "app/menu/ProfileTextToBurmese.h"
#include "app/menu/UserContact.h"
#include "app/menu/UserMenu.h"
#include "scenes/LobbyPopupKit.h"
#include "scenes/LobbyScreens.h"
#include "scenes/AutomationId.h"
#include "text/BurmeseText.h"

// The user menu and its own pop-ups on the lobby screen: the profile panel (the hub that
// opens the wallet's pop-ups), settings with the password fields, and customer service. The
// header's profile button and the Profile tab open the profile panel.
namespace scenes {
namespace {

constexpr int iconCount = 6;
constexpr const char* helpLink = "https://t.me/torvan_support";

// Burmese literals below are written as ordinary Unicode and pass through here on their way to a
// label, so a new caption has to do the same.
std::string Mm(const char* unicode) { return BurmeseText::DisplayForm(unicode); }

void BuildIconChooser(GameObject* dialog, ProfileIconSelector* selector) {
    GameObject* chooser = Node(dialog, "SelectImagePanel", {0.5f, 0.5f}, {0, 40}, {760, 200});
    AddImage(chooser, "panel_prompt", {1, 1, 1, 1}, true);
    WIRE_FIELD(selector, SelectImagePanel, chooser);
    // One index ties everything together: the sprite number, the place in iconImages and the
    // argument of OnIconClicked, so the images have to be added in this order. The centres run
    // from -300 to 300 in steps of 120; at 104 wide the icons are 16 apart and end at 352, inside
    // the panel's half width of 380.
    for (int i = 0; i < iconCount; ++i) {
        GameObject* icon = Node(chooser, "Icon" + std::to_string(i), {0.5f, 0.5f}, {-300 + 120.0f * i, 0}, {104, 104});
        engine::Button* button = AddButton(icon, "profile_icon_" + std::to_string(i));
        selector->iconImages.push_back(icon->GetComponent<engine::Image>());
        Wire(icon, "ProfileIconSelector.iconImages[" + std::to_string(i) + "]");
        BIND_OPERATION_ARG(button, selector, OnIconClicked, i);
    }
    chooser->SetActive(false);
}

// Apart from the fixed "ID", the labels are made without text. Those wired to ProfileTextToBurmese
// are filled through that component, and WalletCaption gets its words from the lobby's table,
// which finds it by name.
void BuildProfileValues(GameObject* dialog, ProfileTextToBurmese* labels) {
    WIRE_FIELD(labels, NameSub, AddCaption(dialog, "NameSub", {300, 110}, {140, 44}, 26, popupGold));
    WIRE_FIELD(labels, Name, AddCaption(dialog, "Name", {450, 110}, {380, 44}, 28));
    AddCaption(dialog, "IdSub", {300, 160}, {140, 44}, 26, popupGold)->text = "ID";
    WIRE_FIELD(labels, Id, AddCaption(dialog, "Id", {450, 160}, {380, 44}, 28));
    // The lobby's table names the balance: the wallet.
    AddCaption(dialog, "WalletCaption", {296, 218}, {148, 44}, 18, popupGold);
    // Wide enough for a balance of twelve digits on one line.
    GameObject* plate = Node(dialog, "BalancePlate", {0, 0}, {615, 240}, {330, 60});
    AddImage(plate, "panel_balance");
    // The label is 250 wide and its centre is 30 right of the plate's, so its right edge lies at
    // 155, 10 short of the plate's edge at 165. Aligned right, a growing balance extends to the
    // left.
    labels->Amount = AddText(Node(plate, "Amount", {0.5f, 0.5f}, {30, 0}, {250, 44}), "", 28, popupGold,
                             engine::TextAlign::Right);
    labels->Amount->overflow = engine::TextOverflow::Overflow;
    Wire(labels->Amount->gameObject(), "ProfileTextToBurmese.Amount");
}

// The hub's buttons: the wallet's pop-ups open above the profile panel.
void BuildHubButtons(GameObject* dialog, UserMenu* menu) {
    struct Entry {
        const char* object;
        const char* caption;
        const char* sprite;
        void (UserMenu::*show)();
        const char* id;  // the wallet tabs answer to the deposit and withdrawal operations
    };
    const std::array<Entry, 5> entries{{
        {"HubDeposit", "ငွေသွင်း", "btn_gold", &UserMenu::DepositSettinngShowPopup, nullptr},
        {"HubWithdrawl", "ငွေထုတ်", "btn_gold", &UserMenu::WithdrawlSettinngShowPopup, nullptr},
        {"HubTransactions", "စာရင်းများ", "btn_purple", &UserMenu::TransactionSettinngShowPopup,
         "UserMenu.TransactionSettinngShowPopup"},
        {"HubSetting", "ကိရိယာ", "btn_purple", &UserMenu::UserSettingShowPopup, "UserMenu.UserSettingShowPopup"},
        {"HubService", "ဝန်ဆောင်မှု", "btn_purple", &UserMenu::ServiceSettinngShowPopup, "UserMenu.ServiceSettinngShowPopup"},
    }};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // Each step of 166 holds a button of 152 and a gap of 14. The fifth starts at 36 + 664 =
        // 700 and ends at 852, inside the dialog's 880.
        engine::Button* b = AddPill(dialog, e.object, {36 + 166.0f * i, 316}, {152, 68}, e.sprite, Mm(e.caption), 22);
        // The member pointer is copied because the entries are local and gone by the time the
        // button is tapped; the handler must not refer to them.
        auto show = e.show;
        b->Keep(b->onClick.AddListener([menu, show] { (menu->*show)(); }));
        if (e.id) Wire(b->gameObject(), e.id);
    }
}

// Called for two dialogs, each of which gets its own UserContact. The prefix keeps the button
// names apart, as in ProfileTelegram and ServiceTelegram.
void BuildContacts(GameObject* dialog, float y, const std::string& prefix) {
    auto* contact = dialog->AddComponent<UserContact>();
    BIND_OPERATION(AddButton(Node(dialog, prefix + "Telegram", {0.5f, 0}, {-150, y}, {260, 84}), "btn_telegram"), contact, OpenTelegram);
    BIND_OPERATION(AddButton(Node(dialog, prefix + "Viber", {0.5f, 0}, {150, y}, {260, 84}), "btn_viber"), contact, OpenViber);
}

void BuildProfile(GameObject* layer, UserMenu* menu) {
    PopupPair pair = AddPopup(layer, "UserprofilePanel", {880, 580}, "panel_popup_large");
    WIRE_FIELD(menu, UserprofilePanel, pair.backdrop);
    WIRE_FIELD(menu, UserprofileObject, pair.dialog);
    AddTitle(pair.dialog, Mm("အကောင့်ပြင်ဆင်"));
    BIND_OPERATION(AddCloseButton(pair.dialog), menu, CloseProfilePopup);

    // The selector and the label component sit on the backdrop, the object that is shown and
    // hidden as the whole pop-up.
    auto* selector = pair.backdrop->AddComponent<ProfileIconSelector>();
    GameObject* frame = Node(pair.dialog, "ProfileFrame", {0, 0}, {160, 190}, {176, 176});
    AddImage(frame, "profile_frame");
    GameObject* picture = Node(frame, "ProfilePicture", {0.5f, 0.5f}, {0, 0}, {150, 150});
    engine::Button* pictureButton = AddButton(picture, "profile_icon_0");
    WIRE_FIELD(selector, ProfileImage, picture->GetComponent<engine::Image>());
    // The header's avatar follows the choice.
    if (GameObject* screen = layer->parent())
        if (GameObject* avatar = screen->FindDescendant("ProfileButton"))
            if (GameObject* icon = avatar->FindDescendant("Icon")) selector->headerAvatar = icon->GetComponent<ProfileAvatar>();
    auto* labels = pair.backdrop->AddComponent<ProfileTextToBurmese>();
    BuildProfileValues(pair.dialog, labels);
    BuildHubButtons(pair.dialog, menu);
    BuildContacts(pair.dialog, 432, "Profile");
    AddCaption(pair.dialog, "BotTextCaption", {60, 526}, {760, 36}, 18, popupCream, engine::TextAlign::Center);
    // Added after the other contents so that the chooser lies over them when it opens.
    BuildIconChooser(pair.dialog, selector);
    // BuildIconChooser has just set this field. Read before that call, it would not yet hold the
    // panel, and the tap handler would keep the wrong pointer.
    GameObject* chooser = selector->SelectImagePanel;
    Wire(pictureButton->gameObject(), "ProfileIconSelector.ChooseIcon");
    pictureButton->Keep(pictureButton->onClick.AddListener([chooser] { chooser->SetActive(true); }));
}

// Rows start at 100, 186 and 272, each 68 high with 18 between. The last ends at 340, above the
// confirm button at 356. The eye is placed by its centre, so y + 34 puts it level with the middle
// of its field.
void BuildPasswordRow(GameObject* dialog, int row, const char* caption) {
    float y = 100 + 86.0f * row;
    AddCaption(dialog, std::string("PasswordCaption") + std::to_string(row), {40, y}, {250, 68}, 22)->text = Mm(caption);
    engine::InputField* field = AddInput(dialog, "PasswordField" + std::to_string(row), {300, y}, {360, 68}, "");
    // The field starts masked, which agrees with the closed eye given to the toggle button below.
    field->contentType = engine::ContentType::Password;
    GameObject* eye = Node(dialog, "PasswordEye" + std::to_string(row), {0, 0}, {710, y + 34}, {64, 64});
    auto* toggle = eye->AddComponent<PasswordToggle>();
    toggle->passwordInputField = field;
    toggle->toggleButton = AddButton(eye, "btn_eye_closed");
    Wire(field->gameObject(), "PasswordToggle.passwordInputField");
    Wire(eye, "PasswordToggle.TogglePasswordVisibility");
}

void BuildSettings(GameObject* layer, UserMenu* menu) {
    PopupPair pair = AddPopup(layer, "UserSettingPanel", {800, 440}, "panel_popup_large");
    WIRE_FIELD(menu, UserSettingPanel, pair.backdrop);
    WIRE_FIELD(menu, UserSettingObject, pair.dialog);
    AddTitle(pair.dialog, Mm("လျို့ဝှက်နံပါတ်ချိန်းရန်"));
    BIND_OPERATION(AddCloseButton(pair.dialog), menu, CloseSettingPopup);
    // The row numbers become part of the object names, and the lobby's table expects 0 for the old
    // password, 1 for the new one and 2 for its repetition. Swapping rows would put the wrong
    // words beside the fields.
    BuildPasswordRow(pair.dialog, 0, "လျို့ဝှက်နံပါတ်အဟောင်း");
    BuildPasswordRow(pair.dialog, 1, "လျို့ဝှက်နံပါတ်အသစ်");
    BuildPasswordRow(pair.dialog, 2, "လျို့ဝှက်နံပါတ်အသစ် ပြန်၍ရိုက်ထည့်ပေးပါ");
    // Nothing is sent: the form has no backend call; confirming closes it like its close button.
    engine::Button* confirm = AddPill(pair.dialog, "PasswordConfirm", {280, 356}, {240, 68}, "btn_gold", Mm("အတည်ပြုရန်"), 24);
    Bind(confirm, "UserMenu.ConfirmPassword", [menu] { menu->CloseSettingPopup(); });
}

void BuildService(GameObject* layer, UserMenu* menu) {
    PopupPair pair = AddPopup(layer, "ServiceSettingPanel", {640, 440}, "panel_popup");
    WIRE_FIELD(menu, ServiceSettingPanel, pair.backdrop);
    WIRE_FIELD(menu, ServiceSettingObject, pair.dialog);
    AddTitle(pair.dialog, Mm("ဝန်ဆောင်မှု"));
    BIND_OPERATION(AddCloseButton(pair.dialog), menu, CloseServicePopup);
    AddImage(Node(pair.dialog, "Headset", {0.5f, 0}, {0, 150}, {96, 96}), "btn_service");
    BuildContacts(pair.dialog, 240, "Service");
    GameObject* help = Node(pair.dialog, "HelpLink", {0.5f, 0}, {0, 360}, {300, 64});
    // The component is handed both the button and the address, so no click handler is added here;
    // the id is only attached to the object.
    auto* link = help->AddComponent<ContactOnClick>();
    link->button = AddButton(help, "btn_purple", "Help", 24);
    link->Link = helpLink;
    Wire(help, "ContactOnClick.OnButtonClick");
}

}  // namespace

UserMenu* BuildUserMenu(GameObject* screen) {
    GameObject* layer = FillNode(screen, "PopupLayer");
    // The component lives on a node of no size and not on a pop-up, so closing a pop-up leaves its
    // object active. BindTabPages finds it by the name "UserMenu".
    auto* menu = Node(layer, "UserMenu", {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<UserMenu>();
    BuildProfile(layer, menu);
    BuildSettings(layer, menu);
    BuildService(layer, menu);

    // The header has to exist before this call; without a ProfileButton the menu is still built
    // and returned, only without that way in.
    auto openProfile = [menu] { menu->UserProfileShowPopup(); };
    if (GameObject* header = screen->FindDescendant("ProfileButton"))
        Bind(header->GetComponent<engine::Button>(), "UserMenu.UserProfileShowPopup", openProfile);
    return menu;
}

}  // namespace scenes
