/*
 * Presses the device back key in a small made-up lobby and checks what one press closes. The
 * fixture builds the scene with UserMenu, BackButtons and GoBackToMain on one root and wires their
 * fields to plain objects that it also records by name. A test switches objects on by those names,
 * queues a press, lets the frames of the closing animation pass and compares what is still shown.
 * The names are the link between building, opening and checking, so a renamed object must be
 * renamed in the tables too.
 */
#include <map>
#include <set>
#include <string>

#include "app/lobby/BackButtons.h"
#include "app/menu/UserMenu.h"
#include "app/shell/GoBackToMain.h"
#include "support/EngineTest.h"

namespace {

// A lobby of plain objects named as the handlers' fields; each pop-up pair is a backdrop
// ("...Panel") with its dialog ("...Object") inside.
class BackKeyTest : public support::EngineTest {
protected:
    // Build runs as the scene's builder, so the objects map and the component pointers are filled
    // only once the scene has loaded. Tests may use them as soon as this returns.
    void SetUp() override {
        EngineTest::SetUp();
        eng->RegisterScene("Lobby", [this](engine::Engine& e) { Build(e); });
        eng->LoadScene("Lobby");
        Frames(1);
    }
    // Records the object under its name, replacing an earlier entry. When SetUp runs again, this
    // points every name at the new scene's object.
    engine::GameObject* Make(engine::Engine& e, const std::string& name, engine::GameObject* parent, bool shown) {
        auto* o = e.CreateObject(name, parent);
        o->SetActive(shown);
        objects[name] = o;
        return o;
    }
    // Returns the inner dialog; the backdrop can be reached only through the objects map. The
    // backdrop starts hidden with its dialog already active inside, so switching on the backdrop
    // alone opens the whole pop-up.
    engine::GameObject* Pair(engine::Engine& e, engine::GameObject* main, const std::string& panel,
                             const std::string& dialog) {
        auto* backdrop = Make(e, panel, main, false);
        return Make(e, dialog, backdrop, true);
    }
    void Build(engine::Engine& e) {
        auto* root = e.CreateObject("Canvas");
        auto* main = Make(e, "MainMenu", root, true);
        menu = root->AddComponent<UserMenu>();
        // PressBack's frames must outlast this duration, or the checks would read a pop-up that is
        // still closing.
        menu->animationDuration = 0.3f;
        // The Pair call has to come before the lookup of its backdrop: operator[] on a name not
        // yet recorded would quietly insert a null pointer.
        menu->UserprofileObject = Pair(e, main, "UserprofilePanel", "UserprofileObject");
        menu->UserprofilePanel = objects["UserprofilePanel"];
        menu->UserSettingObject = Pair(e, main, "UserSettingPanel", "UserSettingObject");
        menu->UserSettingPanel = objects["UserSettingPanel"];
        menu->DepositSettingObject1 = Pair(e, main, "DepsoitSettingPanel1", "DepositSettingObject1");
        menu->DepsoitSettingPanel1 = objects["DepsoitSettingPanel1"];
        menu->DepositSettingObject2 = Pair(e, main, "DepsoitSettingPanel2", "DepositSettingObject2");
        menu->DepsoitSettingPanel2 = objects["DepsoitSettingPanel2"];
        menu->ServiceSettingObject = Pair(e, main, "ServiceSettingPanel", "ServiceSettingObject");
        menu->ServiceSettingPanel = objects["ServiceSettingPanel"];
        menu->TransactionSettingObject = Pair(e, main, "TransactionSettingPanel", "TransactionSettingObject");
        menu->TransactionSettingPanel = objects["TransactionSettingPanel"];
        menu->WithdrawlSettingObject1 = Pair(e, main, "WithdrawlSettingPanel1", "WithdrawlSettingObject1");
        menu->WithdrawlSettingPanel1 = objects["WithdrawlSettingPanel1"];
        menu->WithdrawlSettingObject2 = Pair(e, main, "WithdrawlSettingPanel2", "WithdrawlSettingObject2");
        menu->WithdrawlSettingPanel2 = objects["WithdrawlSettingPanel2"];

        back = root->AddComponent<BackButtons>();
        back->um = menu;
        back->MainMenu = main;
        // The handler's panels are the pop-ups' backdrops; the final pages their second steps.
        back->ProfilePanel = objects["UserprofilePanel"];
        back->GameSettingPanel = objects["UserSettingPanel"];
        // These are objects apart from the menu's deposit pop-ups, so the table can tell them
        // apart. In the "deposit first step" row both DepoPanel and DepsoitSettingPanel1 are open,
        // and the press closes only DepsoitSettingPanel1.
        back->DepoPanel = Make(e, "DepoPanel", main, false);
        back->DepoFinalPanel = Make(e, "DepoFinalPanel", back->DepoPanel, false);
        back->CustomerServicePanel = objects["ServiceSettingPanel"];
        back->TransactionPanel = objects["TransactionSettingPanel"];
        back->WithdrawlPanel = Make(e, "WithdrawlPanel", main, false);
        back->WithdrawlFinalPanel = Make(e, "WithdrawlFinalPanel", back->WithdrawlPanel, false);
        // The one watched object that starts shown, which is why each row's expected set contains
        // it.
        back->FirstScrollView = Make(e, "FirstScrollView", main, true);
        back->SecondScrollView = Make(e, "SecondScrollView", main, false);
        back->PPpanel = Make(e, "PPpanel", main, false);
        back->Live22Panel = Make(e, "Live22Panel", main, false);
        back->PgPanel = Make(e, "PgPanel", main, false);
        back->JiliPanel = Make(e, "JiliPanel", main, false);
        back->JdbPanel = Make(e, "JdbPanel", main, false);
        back->FishingPanel = Make(e, "FishingPanel", main, false);
        back->OthersProviders = Make(e, "OthersProviders", main, false);
        // As in the lobby: the product games panel is not inside the provider list, since the
        // game search opens it too.
        back->Othersgames = Make(e, "Othersgames", main, false);
        back->QuitPanel = Make(e, "QuitPanel", main, false);
        // Hangs from the root rather than the main menu, so hiding MainMenu does not hide it.
        back->ConnectingPanel = Make(e, "ConnectingPanel", root, false);

        tabs = root->AddComponent<GoBackToMain>();
        // Leaves the key to BackButtons, which reaches the tab pages through tabBar, so one press
        // is not answered twice.
        tabs->listensToBackKey = false;
        back->tabBar = tabs;
        tabs->Promotions = Make(e, "Promotions", main, false);
        tabs->Wallet = Make(e, "Wallet", main, false);
        tabs->Profile = Make(e, "Profile", main, false);
        tabs->SearchGame = Make(e, "SearchGame", main, false);
        tabs->ChangePassword = Make(e, "ChangePassword", tabs->Profile, false);
    }
    // A std::set is walked in sorted order, so the order written in a row does not matter:
    // {"PgPanel", "JdbPanel"} opens JdbPanel first, yet the press closes PgPanel. A name that was
    // never recorded makes at() throw.
    void Open(const std::set<std::string>& names) {
        for (const auto& n : names) objects.at(n)->SetActive(true);
    }
    // One press of the device key, then time for the closing animation.
    void PressBack() {
        // The press is only queued here; the frames that follow handle it and then play the
        // animation.
        eng->input().QueueBack();
        Frames(30);
    }
    // Reads each object's own flag, so a child that is switched on counts as shown even under a
    // hidden parent.
    std::set<std::string> ShownOf(const std::set<std::string>& names) {
        std::set<std::string> out;
        for (const auto& n : names)
            if (objects.at(n)->activeSelf()) out.insert(n);
        return out;
    }
    // Plain pointers into the scene loaded last; they must not be kept across another SetUp.
    std::map<std::string, engine::GameObject*> objects;
    UserMenu* menu = nullptr;
    BackButtons* back = nullptr;
    GoBackToMain* tabs = nullptr;
};

// Objects outside this set, such as MainMenu and the inner dialogs, are never compared. A new
// panel has to be added here as well as in Build, or a change in its state goes unnoticed.
const std::set<std::string> kWatched = {
    "UserprofilePanel", "UserSettingPanel", "DepsoitSettingPanel1", "DepsoitSettingPanel2", "DepoPanel",
    "DepoFinalPanel", "ServiceSettingPanel", "TransactionSettingPanel", "WithdrawlSettingPanel1",
    "WithdrawlSettingPanel2", "WithdrawlPanel", "WithdrawlFinalPanel", "FirstScrollView", "SecondScrollView",
    "PPpanel", "Live22Panel", "PgPanel", "JiliPanel", "JdbPanel", "FishingPanel", "OthersProviders",
    "Othersgames", "QuitPanel", "ConnectingPanel", "Promotions", "Wallet", "Profile", "SearchGame",
    "ChangePassword"};

}  // namespace

// Each row is one press on a fresh lobby. The rows fix the priority between open things, and which
// of them stay put while ConnectingPanel is shown: profile, settings, deposit and provider panels
// stay, customer service and history still close.
TEST_F(BackKeyTest, OnePressClosesTheFirstOpenThingInOrder) {
    struct Case {
        const char* what;
        std::set<std::string> open;
        std::set<std::string> after;  // what is shown among the watched objects after one press
    };
    // The expected set is the full state after the press, not only the change. With both deposit
    // steps open, DepsoitSettingPanel2 goes and DepsoitSettingPanel1 remains, because one press
    // takes back one step.
    const Case cases[] = {
        {"nothing open: quit offered", {}, {"FirstScrollView", "QuitPanel"}},
        {"profile", {"UserprofilePanel"}, {"FirstScrollView"}},
        {"profile while connecting", {"UserprofilePanel", "ConnectingPanel"},
         {"UserprofilePanel", "ConnectingPanel", "FirstScrollView"}},
        {"settings while connecting", {"UserSettingPanel", "ConnectingPanel"},
         {"UserSettingPanel", "ConnectingPanel", "FirstScrollView"}},
        {"settings over the profile hub first", {"UserprofilePanel", "UserSettingPanel"}, {"UserprofilePanel", "FirstScrollView"}},
        {"a wallet pop-up over the profile hub first", {"UserprofilePanel", "DepoPanel", "DepsoitSettingPanel1"},
         {"UserprofilePanel", "DepoPanel", "FirstScrollView"}},
        {"history over the withdrawal first", {"WithdrawlPanel", "WithdrawlSettingPanel1", "TransactionSettingPanel"},
         {"WithdrawlPanel", "WithdrawlSettingPanel1", "FirstScrollView"}},
        {"deposit first step", {"DepoPanel", "DepsoitSettingPanel1"}, {"DepoPanel", "FirstScrollView"}},
        {"deposit final step", {"DepoPanel", "DepoFinalPanel", "DepsoitSettingPanel1", "DepsoitSettingPanel2"},
         {"DepoPanel", "DepoFinalPanel", "DepsoitSettingPanel1", "FirstScrollView"}},
        {"deposit while connecting", {"DepoPanel", "DepsoitSettingPanel1", "ConnectingPanel"},
         {"DepoPanel", "DepsoitSettingPanel1", "ConnectingPanel", "FirstScrollView"}},
        {"customer service closes while connecting", {"ServiceSettingPanel", "ConnectingPanel"},
         {"ConnectingPanel", "FirstScrollView"}},
        {"history closes while connecting", {"TransactionSettingPanel", "ConnectingPanel"},
         {"ConnectingPanel", "FirstScrollView"}},
        {"withdrawal final step", {"WithdrawlPanel", "WithdrawlFinalPanel", "WithdrawlSettingPanel2"},
         {"WithdrawlPanel", "WithdrawlFinalPanel", "FirstScrollView"}},
        {"slot entry's second panel", {"SecondScrollView"}, {"FirstScrollView"}},
        {"first open provider panel", {"PgPanel", "JdbPanel"}, {"JdbPanel", "FirstScrollView"}},
        {"provider panel while connecting", {"JiliPanel", "ConnectingPanel"},
         {"JiliPanel", "ConnectingPanel", "FirstScrollView"}},
        {"others: games first", {"OthersProviders", "Othersgames"}, {"OthersProviders", "FirstScrollView"}},
        {"others: then the providers", {"OthersProviders"}, {"FirstScrollView"}},
        {"games opened from the search, before its page", {"Othersgames", "SearchGame"},
         {"SearchGame", "FirstScrollView"}},
        {"tab page before quit", {"Wallet"}, {"FirstScrollView"}},
        {"profile sub-page before its tab", {"Profile", "ChangePassword"}, {"Profile", "FirstScrollView"}},
        {"pop-up before the tab page under it", {"Wallet", "TransactionSettingPanel"}, {"Wallet", "FirstScrollView"}},
    };
    for (const Case& c : cases) {
        // Rebuilds the lobby so that nothing left open by one row reaches the next. These calls
        // come on top of the ones gtest makes around the test body, so SetUp and TearDown must
        // both bear being repeated.
        SetUp();
        Open(c.open);
        PressBack();
        EXPECT_EQ(ShownOf(kWatched), c.after) << c.what;
        // Holds for the first row too: showing QuitPanel only offers to quit and does not request
        // it.
        EXPECT_EQ(eng->QuitRequested(), false) << c.what;
        TearDown();
    }
}

// The key counts only while MainMenu is active. The same press is tried with it hidden and then
// shown, so the difference can come only from that flag.
TEST_F(BackKeyTest, NothingHappensOutsideTheLobbyAndQuitEndsTheApp) {
    objects["MainMenu"]->SetActive(false);
    PressBack();
    // QuitPanel is a child of the hidden MainMenu, so its own flag is read; that would be true if
    // the press had opened it.
    EXPECT_FALSE(objects["QuitPanel"]->activeSelf());
    objects["MainMenu"]->SetActive(true);
    PressBack();
    EXPECT_TRUE(objects["QuitPanel"]->activeSelf());
    back->AppQuit();
    EXPECT_TRUE(eng->QuitRequested());
}

// The wallet page is closed once by the device key and once by the on-screen button, and the two
// differ in which icons they reset.
TEST_F(BackKeyTest, TabBarBackResetsTheClosedTabsIcon) {
    // MainMenu and FirstScrollView merely carry the two Image components here; the tab bar knows
    // the icons only through its image fields.
    auto* home = objects["MainMenu"]->AddComponent<engine::Image>();
    auto* walletIcon = objects["FirstScrollView"]->AddComponent<engine::Image>();
    tabs->MainMenuImage = home;
    tabs->MainMenuSprite = "tab_home_black";
    tabs->WalletImage = walletIcon;
    tabs->WalletSprite = "tab_wallet_white";
    // Both icons start as they look with the wallet tab chosen, the opposite of the sprites given
    // to the tab bar, so a reset is visible as a change.
    home->sprite = "tab_home_white";
    walletIcon->sprite = "tab_wallet_black";

    // The device key resets only the home icon.
    Open({"Wallet"});
    PressBack();
    EXPECT_FALSE(objects["Wallet"]->activeSelf());
    EXPECT_EQ(home->sprite, "tab_home_black");
    EXPECT_EQ(walletIcon->sprite, "tab_wallet_black");

    // The on-screen back button also resets the closed tab's own icon.
    home->sprite = "tab_home_white";
    Open({"Wallet"});
    // Home was set back to white above and the wallet icon is still black from the first half, so
    // both new sprites must come from this call. No frame runs before the checks.
    tabs->TestBack();
    EXPECT_FALSE(objects["Wallet"]->activeSelf());
    EXPECT_EQ(home->sprite, "tab_home_black");
    EXPECT_EQ(walletIcon->sprite, "tab_wallet_white");
}
