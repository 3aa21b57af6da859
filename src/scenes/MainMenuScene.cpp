#include <array>
#include <string>

#include "app/account/Login.h"
#include "app/lobby/APIManager.h"
#include "app/shell/AppManager.h"
#include "app/shell/MainPage.h"
#include "app/shell/Orientation.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

// The lobby on a 1280 x 720 landscape canvas (y down): header with the balance, the
// announcement line, the home picture and the slot entry on the left, the provider buttons
// on the right, the tab bar at the bottom; the update notice above the lobby, and the login
// overlay above everything until its bar is full.
namespace scenes {
namespace {

const Color white{1, 1, 1, 1};
const Color gold{1.0f, 0.84f, 0.3f, 1};
const Color dim{0, 0, 0, 0.7f};

struct Provider {
    const char* object;
    const char* sprite;
    const char* caption;
};

constexpr std::array<Provider, 6> providers{{
    {"Live22Button", "btn_provider_live22", "Live22"},
    {"PgSoftButton", "btn_provider_pgsoft", "PG Soft"},
    {"JdbButton", "btn_provider_jdb", "JDB"},
    {"JiliButton", "btn_provider_jili", "JILI"},
    {"PragmaticPlayButton", "btn_provider_pragmatic", "Pragmatic Play"},
    {"FishingButton", "btn_provider_fishing", "fishing"},
}};

struct Tab {
    const char* object;
    const char* icon;  // the icon object, named as the tab bar's fields
    const char* sprite;
    const char* caption;
};

constexpr std::array<Tab, 5> tabs{{
    {"HomeTab", "MainMenuImage", "tab_home_selected", "Home"},
    {"PromotionsTab", "PromotionsImage", "tab_promotions", "Promotions"},
    {"WalletTab", "WalletImage", "tab_wallet", "Wallet"},
    {"ProfileTab", "ProfileImage", "tab_profile", "Profile"},
    {"SearchTab", "SearchImage", "tab_search", "Search"},
}};

void BuildHeader(GameObject* screen, Login* login) {
    GameObject* header = Node(screen, "Header", {0.5f, 0}, {0, 45}, {1280, 90});
    AddImage(header, "lobby_header");

    GameObject* profile = Node(header, "ProfileButton", {0, 0.5f}, {60, 0}, {72, 72});
    AddButton(profile, "icon_profile");
    GameObject* name = Node(header, "UserName", {0, 0.5f}, {230, 0}, {240, 40});
    AddText(name, "", 26, white, engine::TextAlign::Left);

    GameObject* logo = Node(header, "Logo", {0.5f, 0.5f}, {0, 0}, {240, 76});
    AddImage(logo, "logo_torvan");

    GameObject* balance = Node(header, "BalancePanel", {1, 0.5f}, {-190, 0}, {320, 60});
    AddImage(balance, "panel_balance");
    AddImage(Node(balance, "Coin", {0, 0.5f}, {32, 0}, {44, 44}), "icon_coin");
    GameObject* amount = Node(balance, "Amount", {0.5f, 0.5f}, {24, 0}, {240, 44});
    login->Amount = AddText(amount, "0", 30, gold, engine::TextAlign::Right);
    Wire(amount, "Login.Amount");
}

void BuildAnnouncement(GameObject* screen, Login* login) {
    GameObject* bar = Node(screen, "Announcement", {0.5f, 0}, {0, 115}, {1240, 40});
    AddImage(bar, "bar_announcement");
    bar->clipChildren = true;
    AddImage(Node(bar, "Speaker", {0, 0.5f}, {24, 0}, {32, 32}), "icon_announcement");
    GameObject* text = Node(bar, "BannerText", {0.5f, 0.5f}, {24, 0}, {1180, 36});
    login->BannerText = AddText(text, "", 24, white, engine::TextAlign::Left);
    login->BannerText->overflow = engine::TextOverflow::Overflow;
    Wire(text, "Login.BannerText");
}

void BuildGames(GameObject* screen, MainPage* page) {
    AddImage(Node(screen, "HomePicture", {0, 0}, {320, 265}, {600, 230}), "home_banner_my");

    GameObject* slotEntry = Node(screen, "TorvanButton", {0, 0}, {320, 505}, {600, 220});
    Bind(AddButton(slotEntry, "btn_torvan_entry", "Torvan"), "MainPage.LoadtorvanChoose",
         [page] { page->LoadtorvanChoose(); });

    // Two columns of three, right of the slot entry.
    for (std::size_t i = 0; i < providers.size(); ++i) {
        float x = 790 + 320 * static_cast<float>(i % 2);
        float y = 222.5f + 160 * static_cast<float>(i / 2);
        GameObject* button = Node(screen, providers[i].object, {0, 0}, {x, y}, {300, 145});
        AddButton(button, providers[i].sprite, providers[i].caption, 30);
    }
}

void BuildTabBar(GameObject* screen, Login* login) {
    GameObject* bar = Node(screen, "TabBar", {0.5f, 1}, {0, -45}, {1280, 90});
    AddImage(bar, "tabbar_bg", white, true);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        float x = 128 + 256 * static_cast<float>(i);
        GameObject* tab = Node(bar, tabs[i].object, {0, 0.5f}, {x, 0}, {240, 84});
        AddImage(tab, "", {0, 0, 0, 0}, true);
        tab->AddComponent<engine::Button>();
        AddImage(Node(tab, tabs[i].icon, {0.5f, 0}, {0, 28}, {44, 44}), tabs[i].sprite);
        AddText(Node(tab, "Text", {0.5f, 1}, {0, -16}, {240, 28}), tabs[i].caption, 20);
    }
    // The wallet tab carries the second balance display.
    GameObject* wallet = bar->FindDescendant("WalletTab");
    GameObject* balance = Node(wallet, "CurrentBalance", {1, 0}, {-40, 22}, {110, 26});
    login->CurrentBalance = AddText(balance, "0", 18, gold, engine::TextAlign::Right);
    Wire(balance, "Login.CurrentBalance");
}

void BuildUpdateNotice(GameObject* screen, Login* login) {
    GameObject* notice = FillNode(screen, "UpdateGame");
    AddImage(notice, "", dim, true);
    Wire(notice, "Login.UpdateGame");
    GameObject* dialog = Node(notice, "Dialog", {0.5f, 0.5f}, {0, 0}, {640, 360});
    AddImage(dialog, "panel_dialog");
    GameObject* message = Node(dialog, "UpdateMessages", {0.5f, 0}, {0, 130}, {560, 180});
    login->UpdateMessages = AddText(message, "", 28);
    Wire(message, "Login.UpdateMessages");
    GameObject* button = Node(dialog, "UpdateButton", {0.5f, 1}, {0, -70}, {280, 84});
    Bind(AddButton(button, "btn_update", "Update"), "Login.UpdateLink", [login] { login->UpdateLink(); });
    notice->SetActive(false);
    login->UpdateGame = notice;
}

void BuildLoginPage(GameObject* canvas, Login* login) {
    GameObject* page = FillNode(canvas, "LoginPage");
    // Raycast target: nothing under the overlay can be tapped while it loads.
    AddImage(page, "bg_loading", white, true);
    Wire(page, "Login.LoginPage");
    login->LoginPage = page;
    AddImage(Node(page, "Logo", {0.5f, 0.5f}, {0, -80}, {480, 150}), "logo_torvan");
    AddText(Node(page, "LoadingText", {0.5f, 1}, {0, -170}, {600, 40}), "Loading...", 26);

    GameObject* bar = Node(page, "LoadingBar", {0.5f, 1}, {0, -120}, {800, 28});
    AddImage(bar, "loading_bar_bg");
    GameObject* fill = FillNode(bar, "Fill");
    auto* fillImage = AddImage(fill, "loading_bar_fill");
    fillImage->fill = engine::ImageFill::Horizontal;
    fillImage->fillAmount = 0;
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->onValueChanged.AddListener([fillImage](float v) { fillImage->fillAmount = v; });
    Wire(bar, "Login.LoadingBar");
    login->LoadingBar = slider;
}

}  // namespace

void BuildMainMenu(engine::Engine& e) {
    Root(e, "AppManager")->AddComponent<AppManager>();
    Root(e, "APIManager")->AddComponent<APIManager>();

    GameObject* canvas = Root(e, "Canvas");
    canvas->AddComponent<SetLandscape>();
    AddImage(canvas, "bg_lobby", {1, 1, 1, 1});
    auto* page = canvas->AddComponent<MainPage>();

    // Its own object, always shown: hiding the loading page must not stop its routines.
    auto* login = Node(canvas, "Login", {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<Login>();

    GameObject* screen = FillNode(canvas, "MainMenuScreen");
    login->MainMenuScreen = screen;
    Wire(screen, "Login.MainMenuScreen");
    BuildHeader(screen, login);
    BuildAnnouncement(screen, login);
    BuildGames(screen, page);
    BuildTabBar(screen, login);
    BuildUpdateNotice(screen, login);
    screen->SetActive(false);

    BuildLoginPage(canvas, login);
}

}  // namespace scenes
