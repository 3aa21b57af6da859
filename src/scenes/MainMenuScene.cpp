#include <array>
#include <string>

#include "app/account/Login.h"
#include "app/lobby/APIManager.h"
#include "app/menu/ProfileAvatar.h"
#include "app/shell/AppManager.h"
#include "app/shell/MainPage.h"
#include "app/shell/Orientation.h"
#include "scenes/AutomationId.h"
#include "scenes/LobbyCatalogue.h"
#include "scenes/LobbyLaunchPanels.h"
#include "scenes/LobbyScreens.h"
#include "scenes/LobbyTabPages.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

// The lobby on a 1280 x 720 landscape canvas (y down): header with the balance, the
// announcement line, the home picture and the slot entry on the left, the provider buttons
// on the right, the tab bar at the bottom; the update notice above the lobby, and the login
// overlay above everything until its bar is full.
namespace scenes {
namespace {

const Color white{1, 1, 1, 1};
constexpr int kProfileIcons = 6;  // as the profile panel's chooser offers
const Color gold{1.0f, 0.84f, 0.3f, 1};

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
    const char* object;  // named as the tab bar's icon fields
    const char* sprite;
};

// The home tab starts selected.
constexpr std::array<Tab, 4> tabs{{
    {"MainMenuImage", "tab_home_black"},
    {"PromotionsImage", "tab_promotions_white"},
    {"WalletImage", "tab_wallet_white"},
    {"ProfileImage", "tab_profile_white"},
}};

void BuildHeader(GameObject* screen, Login* login) {
    GameObject* header = Node(screen, "Header", {0.5f, 0}, {0, 50}, {1280, 100});
    AddImage(header, "panel_header");

    GameObject* profile = Node(header, "ProfileButton", {0, 0.5f}, {60, 0}, {80, 80});
    AddButton(profile, "profile_frame");
    GameObject* icon = Node(profile, "Icon", {0.5f, 0.5f}, {0, 0}, {64, 64});
    auto* avatar = icon->AddComponent<ProfileAvatar>();
    avatar->image = AddImage(icon, "profile_icon_0");
    for (int i = 0; i < kProfileIcons; ++i) avatar->sprites.push_back("profile_icon_" + std::to_string(i));
    GameObject* name = Node(header, "UserName", {0, 0.5f}, {230, 0}, {240, 40});
    AddText(name, "", 26, white, engine::TextAlign::Left);

    AddImage(Node(header, "Logo", {0.5f, 0.5f}, {0, 0}, {250, 80}), "logo_torvan");

    // Wide enough for a balance of twelve digits on one line.
    GameObject* balance = Node(header, "BalancePanel", {1, 0.5f}, {-285, 0}, {330, 60});
    AddImage(balance, "panel_balance");  // the plate carries its coin
    GameObject* amount = Node(balance, "Amount", {0.5f, 0.5f}, {30, 0}, {250, 44});
    WIRE_FIELD(login, Amount, AddText(amount, "0", 28, gold, engine::TextAlign::Right));
    login->Amount->overflow = engine::TextOverflow::Overflow;
    // Beside the balance when it is the last known one rather than the backend's now.
    GameObject* stale = Node(balance, "StaleMark", {0, 0.5f}, {-16, 0}, {34, 34});
    AddImage(stale, "icon_warning");
    stale->SetActive(false);
    WIRE_FIELD(login, StaleMark, stale);

    AddButton(Node(header, "SearchButton", {1, 0.5f}, {-60, 0}, {80, 80}), "btn_search");
}

void BuildAnnouncement(GameObject* screen, Login* login) {
    GameObject* bar = Node(screen, "Announcement", {0.5f, 0}, {0, 130}, {960, 52});
    AddImage(bar, "panel_marquee");
    bar->clipChildren = true;
    GameObject* text = Node(bar, "BannerText", {0.5f, 0.5f}, {0, 0}, {920, 44});
    WIRE_FIELD(login, BannerText, AddText(text, "", 24, white, engine::TextAlign::Left));
    login->BannerText->overflow = engine::TextOverflow::Overflow;
}

void BuildGames(GameObject* screen, MainPage* page) {
    AddImage(Node(screen, "HomePicture", {0, 0}, {330, 250}, {600, 180}), "home_mm");

    GameObject* slotEntry = Node(screen, "TorvanButton", {0, 0}, {330, 480}, {440, 220});
    BIND_OPERATION(AddButton(slotEntry, "btn_torvan_entry", "Torvan"), page, LoadtorvanChoose);

    // Two columns of three, right of the slot entry.
    for (std::size_t i = 0; i < providers.size(); ++i) {
        float x = 800 + 300 * static_cast<float>(i % 2);
        float y = 225 + 145 * static_cast<float>(i / 2);
        GameObject* button = Node(screen, providers[i].object, {0, 0}, {x, y}, {240, 120});
        AddButton(button, providers[i].sprite);
        AddText(Node(button, "Text", {0.5f, 1}, {0, 12}, {240, 22}), providers[i].caption, 18);
    }
}

void BuildTabBar(GameObject* screen, Login* login) {
    GameObject* bar = Node(screen, "TabBar", {0.5f, 1}, {0, -55}, {1280, 110});
    AddImage(bar, "panel_tabbar", white, true);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        float x = 256 * static_cast<float>(i + 1);
        AddButton(Node(bar, tabs[i].object, {0, 0.5f}, {x, 4}, {200, 96}), tabs[i].sprite);
    }
    // The wallet tab carries the second balance display.
    GameObject* wallet = bar->FindDescendant("WalletImage");
    // Wide enough for a balance of twelve digits on one line.
    GameObject* badge = Node(wallet, "BalanceBadge", {1, 0}, {-30, 0}, {190, 30});
    AddImage(badge, "panel_balance");
    GameObject* balance = Node(badge, "CurrentBalance", {1, 0.5f}, {-75, 0}, {146, 26});
    WIRE_FIELD(login, CurrentBalance, AddText(balance, "0", 16, gold, engine::TextAlign::Right));
    login->CurrentBalance->overflow = engine::TextOverflow::Overflow;
}

// Under the header, over the announcement: why the account or its balance is not loaded.
void BuildAccountNotice(GameObject* screen, Login* login) {
    GameObject* notice = Node(screen, "AccountNotice", {0.5f, 0}, {0, 132}, {1000, 60});
    AddImage(notice, "panel_prompt", white, true);
    GameObject* text = Node(notice, "AccountNoticeText", {0, 0.5f}, {400, 0}, {760, 52});
    WIRE_FIELD(login, AccountNoticeText, AddText(text, "", 20, white, engine::TextAlign::Left));
    GameObject* retry = Node(notice, "RetryButton", {1, 0.5f}, {-105, 0}, {190, 50});
    engine::Button* button = BIND_OPERATION(AddButton(retry, "btn_green"), login, RetryAccount);
    login->RetryText = AddText(FillNode(button->gameObject(), "Text"), "Retry", 22);
    notice->SetActive(false);
    WIRE_FIELD(login, AccountNotice, notice);
}

void BuildUpdateNotice(GameObject* screen, Login* login) {
    GameObject* notice = FillNode(screen, "UpdateGame");
    AddImage(notice, "panel_backdrop", white, true);

    GameObject* dialog = Node(notice, "Dialog", {0.5f, 0.5f}, {0, 0}, {640, 440});
    AddImage(dialog, "panel_popup");
    AddText(Node(dialog, "Title", {0.5f, 0}, {0, 36}, {560, 48}), "Update", 30, gold);
    AddImage(Node(dialog, "Warning", {0.5f, 0}, {0, 130}, {96, 96}), "icon_warning");
    GameObject* message = Node(dialog, "UpdateMessages", {0.5f, 0}, {0, 240}, {560, 100});
    WIRE_FIELD(login, UpdateMessages, AddText(message, "", 28));
    GameObject* button = Node(dialog, "UpdateButton", {0.5f, 1}, {0, -70}, {280, 84});
    BIND_OPERATION(AddButton(button, "btn_green", "Update"), login, UpdateLink);
    notice->SetActive(false);
    WIRE_FIELD(login, UpdateGame, notice);
}

void BuildLoginPage(GameObject* canvas, Login* login) {
    GameObject* page = FillNode(canvas, "LoginPage");
    // Raycast target: nothing under the overlay can be tapped while it loads.
    AddImage(page, "bg_login", white, true);
    WIRE_FIELD(login, LoginPage, page);
    AddImage(Node(page, "Logo", {0.5f, 0.5f}, {0, -80}, {560, 180}), "logo_torvan");
    AddText(Node(page, "LoadingText", {0.5f, 1}, {0, -170}, {600, 40}), "Loading...", 26);

    GameObject* bar = Node(page, "LoadingBar", {0.5f, 1}, {0, -120}, {620, 44});
    AddImage(bar, "loading_bar_frame");
    GameObject* fill = Node(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {600, 28});
    auto* fillImage = AddImage(fill, "loading_bar_fill");
    fillImage->fill = engine::ImageFill::Horizontal;
    fillImage->fillAmount = 0;
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->Keep(slider->onValueChanged.AddListener([fillImage](float v) { fillImage->fillAmount = v; }));
    WIRE_FIELD(login, LoadingBar, slider);
}

}  // namespace

void BuildMainMenu(engine::Engine& e) {
    Root(e, "AppManager")->AddComponent<AppManager>();
    Root(e, "APIManager")->AddComponent<APIManager>();
    AddSceneAudio(e);

    GameObject* canvas = Root(e, "Canvas");
    canvas->AddComponent<SetLandscape>();
    AddImage(canvas, "bg_lobby", {1, 1, 1, 1});
    auto* page = canvas->AddComponent<MainPage>();

    // Its own object, always shown: hiding the loading page must not stop its routines.
    auto* login = Node(canvas, "Login", {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<Login>();

    GameObject* screen = FillNode(canvas, "MainMenuScreen");
    WIRE_FIELD(login, MainMenuScreen, screen);
    BuildHeader(screen, login);
    BuildAnnouncement(screen, login);
    BuildAccountNotice(screen, login);
    BuildGames(screen, page);
    BuildTabBar(screen, login);
    // The catalogue's lobby buttons lie under the tab pages and pop-ups; its game panels go on
    // the canvas over the whole lobby screen.
    BuildLobbyCatalogue(canvas, screen);
    GameObject* tabPages = BuildTabPages(screen);
    BuildUserMenu(screen);
    BuildWallet(screen, login);
    BuildUpdateNotice(screen, login);
    screen->SetActive(false);
    BuildLaunchPanels(canvas);
    BindTabPages(canvas, screen, tabPages);

    BuildLoginPage(canvas, login);
}

}  // namespace scenes
