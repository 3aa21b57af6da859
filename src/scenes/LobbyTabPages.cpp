/*
 * Builds the lobby's promotions, profile and search pages and connects them with the tab bar, the
 * pop-ups, the back key and the language switch. This takes two steps: BuildTabPages makes the
 * pages early, and BindTabPages runs when the other lobby parts exist, because it finds them by
 * object name. Both share one BurmeseMainMenu table on the pages object; builders store their
 * label pointers in its fields, and pop-up labels are added later. Once the table is filled, the
 * last step applies the stored language to the screen.
 */
#include "scenes/LobbyTabPages.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "app/account/Login.h"
#include "app/i18n/BurmeseMainMenu.h"
#include "app/i18n/HomeScreenSelecterHelper.h"
#include "app/i18n/LanguageSwitch.h"
#include "app/i18n/TextTable.h"
#include "app/lobby/BackButtons.h"
#include "app/lobby/Providers.h"
#include "app/lobby/TabBarPages.h"
#include "app/menu/UserMenu.h"
#include "app/shell/GoBackToMain.h"
#include "app/shell/SceneAudioStarter.h"
#include "app/ui/BotButtonSelector.h"
#include "engine/SettingsStore.h"
#include "scenes/AutomationId.h"
#include "scenes/LobbyCatalogue.h"
#include "scenes/LobbyPopupKit.h"
#include "scenes/SceneAudio.h"
#include "text/BurmeseText.h"

namespace scenes {
namespace {

// The band between the header and the tab bar.
GameObject* Page(GameObject* pages, const std::string& name) {
    // The position is the page's centre, so a page covers 355 - 255 = 100 down to 610. The name
    // matters beyond this function: BuildTabBack and BindTabPages find the page by it, and it also
    // forms the automation id, as in GoBackToMain.Promotions.
    GameObject* page = Node(pages, name, {0.5f, 0}, {0, 355}, {1280, 510});
    // The last argument makes the background take taps, so a tap on an empty part of the page does
    // not reach the lobby behind it.
    AddImage(page, "", {0.06f, 0.02f, 0.1f, 0.96f}, true);
    Wire(page, "GoBackToMain." + name);
    page->SetActive(false);
    return page;
}

// The slot is a pointer to a member of the table, so the caller chooses which field owns the new
// label. No text is set here; the words come from the table.
engine::Text* Heading(GameObject* page, const std::string& field, BurmeseMainMenu* table, engine::Text* BurmeseMainMenu::*slot) {
    engine::Text* t = AddCaption(page, field + "Label", {80, 24}, {900, 56}, 34, popupGold);
    table->*slot = t;
    Wire(t->gameObject(), "BurmeseMainMenu." + field);
    return t;
}

// The pill is given no caption because its label is made here, where the table can own it. One
// name serves three uses: "Profile" gives the object ProfileRow, the starting text and the id
// BurmeseMainMenu.Profile. The button does nothing until BindPageButtons finds it by that object
// name.
engine::Button* Row(GameObject* page, const std::string& name, float y, BurmeseMainMenu* table,
                    engine::Text* BurmeseMainMenu::*slot) {
    engine::Button* b = AddPill(page, name + "Row", {80, y}, {520, 76}, "btn_purple", "", 26);
    GameObject* caption = FillNode(b->gameObject(), "Text");
    table->*slot = AddText(caption, name, 26, popupCream);
    Wire(caption, "BurmeseMainMenu." + name);
    return b;
}

// The banner uses the same pair of pictures that BindTabPages gives to the lobby's HomePicture,
// one for each language.
void BuildPromotions(GameObject* pages) {
    GameObject* page = Page(pages, "Promotions");
    auto* home = page->AddComponent<HomeScreenSelecterHelper>();
    home->image = AddImage(Node(page, "Banner", {0.5f, 0.5f}, {0, 0}, {1000, 300}), "home_mm");
    home->BurmeseSprite = "home_mm";
    home->EnglishSprite = "home_en";
}

// The caption is placed by its top edge and the switch by its centre, hence the different offsets.
// For y = 100 the caption runs from 110 to 166, and its middle, 138, is where the switch sits. The
// switch is returned without listeners of its own, so the caller has to add them.
engine::ToggleSwitch* SwitchRow(GameObject* page, const std::string& name, float y, const std::string& label) {
    AddCaption(page, name + "Caption", {700, y + 10}, {300, 56}, 24, popupCream)->text = label;
    GameObject* o = Node(page, name, {0, 0}, {1080, y + 38}, {120, 60});
    auto* toggle = AddAudioSwitch(o, "switch_on", "switch_off", "");
    Wire(o, "Settings." + name);
    return toggle;
}

void BuildProfilePage(GameObject* pages, BurmeseMainMenu* table) {
    GameObject* page = Page(pages, "Profile");
    Heading(page, "Setting", table, &BurmeseMainMenu::Setting);
    Row(page, "Profile", 100, table, &BurmeseMainMenu::Profile);
    Row(page, "ChangePassword", 190, table, &BurmeseMainMenu::ChangePassword);
    Row(page, "TermsAndCondition", 280, table, &BurmeseMainMenu::TermsAndCondition);
    table->AboutApps = AddCaption(page, "AboutAppsLabel", {80, 380}, {400, 56}, 26, popupCream);
    AddCaption(page, "AppVersion", {480, 380}, {120, 56}, 26, popupGold)->text = "1.0";

    // On means on: the music and the click follow their own stored keys.
    auto& store = page->engine().settings();
    auto* music = SwitchRow(page, "SceneSound", 100, "\xE2\x99\xAB");
    // The stored flag says whether audio is disabled, so it is negated to give the switch
    // position. Setting it without notice shows the saved choice and does not count as a tap.
    music->SetIsOnWithoutNotify(!SceneAudioStarter::IsSceneAudioDisabled(store));
    // The instance is looked up at each tap, not while the page is built, so the page can be built
    // before the audio starter exists. With no starter the tap changes no audio. The three
    // listeners below follow the same rule.
    music->Keep(music->onToggleOn.AddListener([] { if (SceneAudioStarter::Instance) SceneAudioStarter::Instance->ReEnableSceneStartAudio(); }));
    music->Keep(music->onToggleOff.AddListener([] { if (SceneAudioStarter::Instance) SceneAudioStarter::Instance->DisableSceneStartAudio(); }));
    auto* click = SwitchRow(page, "ButtonSound", 190, "\xF0\x9F\x94\x8A");
    click->SetIsOnWithoutNotify(!SceneAudioStarter::IsButtonAudioDisabled(store));
    click->Keep(click->onToggleOn.AddListener([] { if (SceneAudioStarter::Instance) SceneAudioStarter::Instance->ReEnableButtonClickAudio(); }));
    click->Keep(click->onToggleOff.AddListener([] { if (SceneAudioStarter::Instance) SceneAudioStarter::Instance->DisableButtonClickAudio(); }));
    // Burmese when on; the caption names both languages as their readers write them.
    auto* language = SwitchRow(page, "Language", 280, BurmeseText::DisplayForm("English / မြန်မာ"));
    // Only the position is set here. The listeners come in BindTabPages, which finds this switch
    // by the name "Language" once the LanguageSwitch component exists.
    language->SetIsOnWithoutNotify(i18n::IsBurmese(store));

    // The terms lie over the Profile page as its child, at the same size. Their background is
    // fully opaque, unlike the page's 0.96, so the rows beneath do not show through.
    GameObject* terms = Node(page, "TermsPage", {0.5f, 0.5f}, {0, 0}, {1280, 510});
    AddImage(terms, "", {0.06f, 0.02f, 0.1f, 1}, true);
    AddCaption(terms, "TermsText", {80, 40}, {1100, 400}, 24, popupCream)->text =
        "Play responsibly. Deposits are credited once the transfer is confirmed; withdrawals go to the bank card "
        "you stored. Balances are in kyat.";
    Wire(terms, "GoBackToMain.TermsAndCondition");
    terms->SetActive(false);
}

// The game search lists the catalogue's products whose names contain the typed text (any
// letter case); the list starts with every product, and "All" lists every product again.
void BuildSearchPage(GameObject* pages, BurmeseMainMenu* table) {
    GameObject* page = Page(pages, "SearchGame");
    Heading(page, "SearchGames", table, &BurmeseMainMenu::SearchGames);
    engine::InputField* field = AddInput(page, "SearchField", {80, 96}, {700, 68}, "");
    // The field's own label shows what is typed; the table's text is its placeholder.
    table->SearchGamesIn = field->gameObject()->GetComponent<engine::Text>();
    table->AlsoAsPlaceholder(&BurmeseMainMenu::SearchGamesIn, field);
    Wire(field->gameObject(), "BurmeseMainMenu.SearchGamesIn");
    Wire(field->gameObject(), "GameSearch.SearchField");

    // The list starts at 236 and is 270 high, so it ends at 506, just inside the page's 510.
    Providers* results = BuildProductResults(page, 236, 270);
    // The Search button, the end of typing and "All" come through this one function. The name is
    // stored before the routine starts because GetAllCasino takes no argument, and the loading
    // panel is shown first so that it is visible while the list is fetched.
    auto search = [results](const std::string& name) {
        results->productName = name;
        results->LoadingPanel->SetActive(true);
        results->StartRoutine(results->GetAllCasino());
    };
    engine::Button* go = AddPill(page, "SearchGo", {800, 96}, {200, 68}, "btn_gold", "", 24);
    table->Search = AddText(FillNode(go->gameObject(), "Text"), "Search", 24, popupInk);
    // The text is read when the button is tapped, so the search uses what the field holds at that
    // moment.
    Bind(go, "GameSearch.Search", [search, field] { search(field->text()); });
    field->Keep(field->onEndEdit.AddListener([search](const std::string& typed) { search(typed); }));

    table->Games = AddCaption(page, "GamesLabel", {80, 180}, {260, 44}, 26, popupGold);
    table->Recent = AddCaption(page, "RecentLabel", {360, 180}, {220, 44}, 22, popupCream);
    table->Filters = AddCaption(page, "FiltersLabel", {600, 180}, {220, 44}, 22, popupCream);
    engine::Button* all = AddPill(page, "AllsButton", {840, 176}, {160, 52}, "btn_purple", "", 22);
    table->Alls = AddText(FillNode(all->gameObject(), "Text"), "All", 22, popupCream);
    // Clearing the field without notice keeps its own events quiet; the empty search that lists
    // everything is then started once, by the explicit call.
    Bind(all, "GameSearch.All", [search, field] {
        field->SetTextWithoutNotify("");
        search("");
    });
}

struct TabArt {
    const char* object;
    const char* art;
};
// The order is a contract. The index is the number passed to ShowTab and the place in both the
// tabs and icons arrays, and BuildTabBack reads icons 0 to 3 as home, promotions, wallet and
// profile. The object names have to match those in the tab bar, and the art names are stems:
// "tab_home" becomes tab_home_white, tab_home_black, tab_home_mm_black and tab_home_mm_white.
constexpr std::array<TabArt, 4> kTabs{{{"MainMenuImage", "tab_home"},
                                       {"PromotionsImage", "tab_promotions"},
                                       {"WalletImage", "tab_wallet"},
                                       {"ProfileImage", "tab_profile"}}};

engine::Image* BindTabs(GameObject* screen, TabBarPages* tabs, std::array<engine::Image*, 4>& icons) {
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        GameObject* o = screen->FindDescendant(kTabs[i].object);
        // A tab that is not on the screen is skipped, and its icon stays null as the caller
        // initialised it.
        if (!o) continue;
        std::string art = kTabs[i].art;
        auto* selector = o->AddComponent<BotButtonSelector>();
        selector->whiteSprite = art + "_white";
        selector->blackSprite = art + "_black";
        // In Burmese the selector shows its "white" picture for the chosen tab: that is the
        // highlighted Burmese art.
        selector->BurmeseWhiteSprite = art + "_mm_black";
        selector->BurmeseBlackSprite = art + "_mm_white";
        // The first picture follows the stored language. The home tab gets tab_home_black in
        // English and tab_home_mm_black in Burmese, while the wallet tab gets tab_wallet_white or
        // tab_wallet_mm_white. In both languages the chosen tab therefore uses the file ending in
        // _black.
        bool burmese = i18n::IsBurmese(screen->engine().settings());
        o->GetComponent<engine::Image>()->sprite =
            i == 0 ? (burmese ? selector->BurmeseWhiteSprite : selector->blackSprite)
                   : (burmese ? selector->BurmeseBlackSprite : selector->whiteSprite);
        // Home starts chosen: a language switch before any tap keeps it highlighted.
        selector->Language = burmese ? "1" : "0";
        selector->SetSprite(i == 0);
        tabs->tabs[i] = selector;
        int tab = static_cast<int>(i);
        BIND_OPERATION_ARG(o->GetComponent<engine::Button>(), tabs, ShowTab, tab);
        icons[i] = o->GetComponent<engine::Image>();
    }
    return icons[0];
}

// The menu must not be null, since the handlers keep the pointer and use it at each tap; the
// caller checks this first. A row that cannot be found is passed over.
void BindPageButtons(GameObject* pages, UserMenu* menu) {
    auto bind = [pages](const char* object, const std::string& id, std::function<void()> op) {
        if (GameObject* o = pages->FindDescendant(object)) Bind(o->GetComponent<engine::Button>(), id, std::move(op));
    };
    bind("ProfileRow", "UserMenu.UserProfileShowPopup", [menu] { menu->UserProfileShowPopup(); });
    bind("ChangePasswordRow", "UserMenu.UserSettingShowPopup", [menu] { menu->UserSettingShowPopup(); });
    // The pointer is looked up once and kept by the handler, so the terms page has to live as long
    // as its row.
    GameObject* terms = pages->FindDescendant("TermsPage");
    bind("TermsAndConditionRow", "GoBackToMain.ShowTermsAndCondition", [terms] { terms->SetActive(true); });
}

// The user menu's pop-ups are the lobby's too: their labels follow its table.
engine::Text* TextOf(GameObject* root, const char* dialog, const char* name) {
    // The dialog is found first because names repeat between dialogs: both the password and the
    // profile dialog are asked for a "Title". A plain label such as PasswordCaption0 is returned
    // itself. A button such as PasswordConfirm leads to its child "Text", even if the button
    // object has a text component of its own. A missing dialog, object or caption gives null.
    GameObject* d = root->FindDescendant(dialog);
    GameObject* o = d ? d->FindDescendant(name) : nullptr;
    if (!o) return nullptr;
    if (auto* t = o->GetComponent<engine::Text>(); t && !o->GetComponent<engine::Button>()) return t;
    GameObject* caption = o->FindDescendant("Text");
    return caption ? caption->GetComponent<engine::Text>() : nullptr;
}

engine::InputField* InputOf(GameObject* root, const char* dialog, const char* name) {
    GameObject* d = root->FindDescendant(dialog);
    GameObject* o = d ? d->FindDescendant(name) : nullptr;
    return o ? o->GetComponent<engine::InputField>() : nullptr;
}

// A null label leaves the table's field as it was, so a pop-up without that label does no harm to
// the rest. Otherwise the field now points to this label, replacing any earlier one.
void Adopt(BurmeseMainMenu* table, BurmeseMainMenu::Field field, const char* name, engine::Text* label) {
    if (!label) return;
    table->*field = label;
    Wire(label->gameObject(), std::string("BurmeseMainMenu.") + name);
}

void AdoptMenuLabels(GameObject* screen, BurmeseMainMenu* table) {
    constexpr const char* password = "UserSettingPanelDialog";
    Adopt(table, &BurmeseMainMenu::ChangePasswordHead, "ChangePasswordHead", TextOf(screen, password, "Title"));
    Adopt(table, &BurmeseMainMenu::OldPassword, "OldPassword", TextOf(screen, password, "PasswordCaption0"));
    Adopt(table, &BurmeseMainMenu::NewPassword, "NewPassword", TextOf(screen, password, "PasswordCaption1"));
    Adopt(table, &BurmeseMainMenu::ConfirmNewPassword, "ConfirmNewPassword", TextOf(screen, password, "PasswordCaption2"));
    Adopt(table, &BurmeseMainMenu::Confirm, "Confirm", TextOf(screen, password, "PasswordConfirm"));
    // The empty fields say what they take; the first field's own label carries the text.
    if (engine::InputField* first = InputOf(screen, password, "PasswordField0"))
        Adopt(table, &BurmeseMainMenu::Password, "Password", first->gameObject()->GetComponent<engine::Text>());
    for (const char* name : {"PasswordField0", "PasswordField1", "PasswordField2"})
        table->AlsoAsPlaceholder(&BurmeseMainMenu::Password, InputOf(screen, password, name));

    constexpr const char* profile = "UserprofilePanelDialog";
    Adopt(table, &BurmeseMainMenu::Wallet, "Wallet", TextOf(screen, profile, "WalletCaption"));
    Adopt(table, &BurmeseMainMenu::Deposit, "Deposit", TextOf(screen, profile, "HubDeposit"));
    Adopt(table, &BurmeseMainMenu::Withdrawl, "Withdrawl", TextOf(screen, profile, "HubWithdrawl"));
    Adopt(table, &BurmeseMainMenu::Transactions, "Transactions", TextOf(screen, profile, "HubTransactions"));
    Adopt(table, &BurmeseMainMenu::BotText, "BotText", TextOf(screen, profile, "BotTextCaption"));
    // The fields Profile and Setting already belong to labels on the Profile page. AlsoShow adds
    // these two as further places for the same words; Adopt would take the fields away from the
    // page's labels.
    table->AlsoShow(&BurmeseMainMenu::Profile, TextOf(screen, profile, "Title"));
    table->AlsoShow(&BurmeseMainMenu::Setting, TextOf(screen, profile, "HubSetting"));
}

// Needs the icons filled by BindTabs and the pages made by BuildTabPages. The lookups go by object
// name, so a renamed page would leave its field null.
GoBackToMain* BuildTabBack(GameObject* pages, const std::array<engine::Image*, 4>& icons) {
    auto* back = pages->AddComponent<GoBackToMain>();
    back->listensToBackKey = false;  // the lobby's back handler drives it
    back->MainMenuImage = icons[0];
    back->PromotionsImage = icons[1];
    back->WalletImage = icons[2];
    back->ProfileImage = icons[3];
    back->Promotions = pages->FindDescendant("Promotions");
    back->Profile = pages->FindDescendant("Profile");
    back->TermsAndCondition = pages->FindDescendant("TermsPage");
    back->SearchGame = pages->FindDescendant("SearchGame");
    // Each page's own back button steps back like the device key, icons included.
    for (GameObject* page : {back->Promotions, back->Profile, back->SearchGame}) {
        if (!page) continue;
        // TermsPage has no button of its own. The Profile page's button is created after TermsPage
        // under the same parent, so it lies above the terms and can still be tapped while they are
        // open.
        GameObject* o = Node(page, "BackButton", {1, 0}, {-90, 52}, {110, 76});
        BIND_OPERATION(AddButton(o, "btn_back"), back, TestBack);
    }
    return back;
}

// The backdrop is returned, not the dialog, because hiding it takes the dimmed screen and the
// dialog away together. The texts given to AlsoText hold a key, the Burmese words and the English
// words, in that order.
GameObject* BuildQuitPanel(GameObject* canvas, BurmeseMainMenu* table, BackButtons* handler) {
    PopupPair pair = AddPopup(canvas, "QuitPanel", {640, 440}, "panel_popup");
    Wire(pair.backdrop, "BackButtons.QuitPanel");
    GameObject* quit = pair.dialog;
    table->Logout = AddTitle(quit, "LogOut");
    AddImage(Node(quit, "Logo", {0.5f, 0}, {0, 130}, {240, 80}), "logo_torvan");
    // The dialog asks, and its buttons answer: quit, or stay in the lobby.
    table->AlsoText(AddText(Node(quit, "Question", {0.5f, 0}, {0, 232}, {560, 56}), "", 30, popupCream),
                    {"QuitQuestion", "ဂိမ်းမှ ထွက်မှာ သေချာပါသလား?", "Quit the game?"});
    // The two buttons are centred as a pair in the 640 wide dialog: 60 to 300 and 340 to 580, with
    // 60 left at each side and 40 between.
    engine::Button* confirm = AddPill(quit, "QuitConfirm", {60, 320}, {240, 84}, "btn_red", "", 28);
    table->AlsoText(AddText(FillNode(confirm->gameObject(), "Text"), "", 28, popupCream), {"Quit", "ထွက်မည်", "Quit"});
    BIND_OPERATION(confirm, handler, AppQuit);
    GameObject* backdrop = pair.backdrop;
    engine::Button* stay = AddPill(quit, "QuitCancel", {340, 320}, {240, 84}, "btn_purple", "", 28);
    table->AlsoText(AddText(FillNode(stay->gameObject(), "Text"), "", 28, popupCream), {"Stay", "ဆက်ကစားမည်", "Stay"});
    Bind(stay, "BackButtons.Stay", [backdrop] { backdrop->SetActive(false); });
    return pair.backdrop;
}

// A null root gives null, as does a name that is not found.
GameObject* Named(GameObject* root, const char* name) { return root ? root->FindDescendant(name) : nullptr; }

void BuildLobbyBack(GameObject* canvas, GameObject* screen, UserMenu* menu, GoBackToMain* tabBack,
                    BurmeseMainMenu* table) {
    // The component sits on the canvas because the panels it watches are spread over it, outside
    // the lobby screen too.
    auto* back = canvas->AddComponent<BackButtons>();
    back->MainMenu = screen;
    back->um = menu;
    back->tabBar = tabBack;
    // Without a user menu these panel fields are not set here, and the rest of the back handling
    // is still connected.
    if (menu) {
        back->ProfilePanel = menu->UserprofilePanel;
        back->GameSettingPanel = menu->UserSettingPanel;
        back->CustomerServicePanel = menu->ServiceSettingPanel;
        back->TransactionPanel = menu->TransactionSettingPanel;
        // The deposit and withdrawal flows: either step's backdrop counts as the panel.
        back->DepoPanel = menu->DepsoitSettingPanel1;
        back->DepoFinalPanel = menu->DepsoitSettingPanel2;
        back->WithdrawlPanel = menu->WithdrawlSettingPanel1;
        back->WithdrawlFinalPanel = menu->WithdrawlSettingPanel2;
    }
    back->FirstScrollView = Named(canvas, "FirstScrollView");
    back->SecondScrollView = Named(canvas, "SecondScrollView");
    // The catalogue's panels, under the names its builder gives them.
    back->PPpanel = Named(canvas, "PragmaticPlayGamePanel");
    back->Live22Panel = Named(canvas, "Live22GamePanel");
    back->PgPanel = Named(canvas, "PgSoftGamePanel");
    back->JiliPanel = Named(canvas, "JiliGamePanel");
    back->JdbPanel = Named(canvas, "JdbGamePanel");
    back->FishingPanel = Named(canvas, "FishingGamePanel");
    back->OthersProviders = Named(canvas, "ProvidersPanel");
    back->Othersgames = Named(canvas, "OthersGamePanel");
    // This panel comes from BuildLaunchPanels, which has to run earlier for the lookup to find it.
    back->ConnectingPanel = Named(canvas, "ConnectingPanel");
    // Built last, so the quit dialog becomes the canvas's newest child and lies over the panels
    // already there. It needs the handler made above for its quit button.
    back->QuitPanel = BuildQuitPanel(canvas, table, back);
}

// Every label of the table answers to its field's id.
void WireTable(BurmeseMainMenu* table) {
    // Labels() and Texts run in parallel: entry i of one names the field of entry i in the other,
    // so their order has to stay the same.
    auto labels = table->Labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i]) continue;
        std::string id = std::string("BurmeseMainMenu.") + BurmeseMainMenu::Texts[i].field;
        auto& ids = labels[i]->gameObject()->automationIds;
        // Heading, Row and Adopt have already given many labels their id; the search keeps the
        // same id from being added twice. Ids of other kinds on the object, such as
        // GameSearch.SearchField, are left alone.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) Wire(labels[i]->gameObject(), id);
    }
}

}  // namespace

// The pages object must be the one BuildTabPages returned, since it carries the table. The order
// of the steps matters: icons are filled before the back handler copies them, and the table
// receives the pop-up and quit labels before its ids are completed and the language is applied.
void BindTabPages(GameObject* canvas, GameObject* screen, GameObject* pages) {
    auto* table = pages->GetComponent<BurmeseMainMenu>();
    GameObject* menuObject = screen->FindDescendant("UserMenu");
    UserMenu* menu = menuObject ? menuObject->GetComponent<UserMenu>() : nullptr;
    auto* tabs = pages->AddComponent<TabBarPages>();
    // The Wallet tab opens the wallet pop-up (bound with the wallet), so it has no page here.
    tabs->pages = {pages->FindDescendant("Promotions"), nullptr, pages->FindDescendant("Profile")};
    tabs->SearchGame = pages->FindDescendant("SearchGame");
    // Slot 1 is the wallet's, matching the null page above: these slots start at promotions, so
    // they run one behind the tab numbers. The listed panels stand for the tab in place of a page.
    if (menu)
        tabs->opensInstead[1] = {menu->DepsoitSettingPanel1, menu->DepsoitSettingPanel2, menu->WithdrawlSettingPanel1,
                                 menu->WithdrawlSettingPanel2};
    if (GameObject* search = screen->FindDescendant("SearchButton"))
        if (auto* button = search->GetComponent<engine::Button>())
            BIND_OPERATION(button, tabs, ShowSearch);

    // The braces set all four entries to null, so a tab that BindTabs skips is passed on as null
    // and not as a random pointer.
    std::array<engine::Image*, 4> icons{};
    BindTabs(screen, tabs, icons);
    // The home picture is optional; without it the other bindings go on.
    if (GameObject* picture = screen->FindDescendant("HomePicture")) {
        auto* home = picture->AddComponent<HomeScreenSelecterHelper>();
        home->image = picture->GetComponent<engine::Image>();
        home->BurmeseSprite = "home_mm";
        home->EnglishSprite = "home_en";
    }
    if (menu) BindPageButtons(pages, menu);
    AdoptMenuLabels(screen, table);
    GoBackToMain* tabBack = BuildTabBack(pages, icons);

    auto* language = pages->AddComponent<LanguageSwitch>();
    language->tabBar = tabBack;
    if (GameObject* o = pages->FindDescendant("Language")) {
        auto* toggle = o->GetComponent<engine::ToggleSwitch>();
        // The switch reports on and off as separate events: on selects Burmese, off English. The
        // component is created above so that both listeners can hold it.
        toggle->Keep(toggle->onToggleOn.AddListener([language] { language->SetLanguage(true); }));
        toggle->Keep(toggle->onToggleOff.AddListener([language] { language->SetLanguage(false); }));
    }
    BuildLobbyBack(canvas, screen, menu, tabBack, table);
    WireTable(table);
    // The icon reset pictures of the language in force.
    language->ApplyToScreen();
}

// The table is added before the pages are built because the profile and search builders store
// their labels in it. Keep the returned object for BindTabPages.
GameObject* BuildTabPages(GameObject* screen) {
    GameObject* pages = FillNode(screen, "TabPages");
    auto* table = pages->AddComponent<BurmeseMainMenu>();
    BuildPromotions(pages);
    BuildProfilePage(pages, table);
    BuildSearchPage(pages, table);
    return pages;
}

}  // namespace scenes
