/*
 * Checks which texts and pictures the screens show for the stored "Language" value, at two levels.
 * LanguageTest puts a text table on a bare scene, with one label per field, and compares the
 * labels with kLobby or kSlot by position. LanguageSceneTest loads the real scenes and looks the
 * same rows up by name, then follows the language toggle and the tab pictures. The rows hold
 * Burmese in Unicode while the screens show a converted form, so expected texts go through
 * BurmeseText::DisplayForm first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/i18n/BurmeseMainMenu.h"
#include "app/i18n/HomeScreenSelecterHelper.h"
#include "app/i18n/TorvanBurmese.h"
#include "app/shell/GlobalValueManager.h"
#include "automation/RefResolver.h"
#include "engine/SettingsStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/Scenes.h"
#include "text/BurmeseText.h"
#include "support/AppTest.h"

namespace {

// One label of a text table with its text in both languages. A null text means that the common
// checks cannot decide this language by the row's text.
struct Row {
    // Serves as the label's design text after "design:" and as the last part of the name by which
    // the real scenes are searched.
    const char* field;
    const char* burmese;  // Unicode
    const char* english;  // nullptr: the screen's own text stays
};

// The order must be that of the table's Labels(), because ExpectTexts pairs rows and labels by
// index, and one test takes the Wallet row as kLobby[4]. Texts are compared exactly, so wording
// changes here and in the table together.
const Row kLobby[] = {
    {"SearchGames", "ဂိမ်းများရှာရန်", "Search Games"},
    {"Games", "ဂိမ်းများ", "Games"},
    {"Search", "ရှာရန်", "Search"},
    {"SearchGamesIn", "ဂိမ်းများရှာရန်", "Search Games"},
    {"Wallet", "ကျွန်ုပ်ပိုက်ဆံအိပ်", "Wallet"},
    {"Recent", "လက်တလော", "Recent"},
    {"Filters", "စစ်ထုတ်ရန်", "Filters"},
    {"Alls", "အကုန်", "All"},
    {"Deposit", "ငွေသွင်း", "Deposit"},
    {"Withdrawl", "ငွေထုတ်", "Withdrawl"},
    {"Transactions", "စာရင်းများ", "Transactions"},
    {"Profile", "အကောင့်ပြင်ဆင်", "Edit Profile"},
    {"Password", "လျှို့ဝှက်နံပါတ်", "Password"},
    {"ChangePassword", "လျိုဝှက်နံပါတ်ချိန်းရန်", "Change Passwod"},
    {"AboutApps", "ဆော့ဝဲလ်အကြောင်း", "About Apps"},
    {"TermsAndCondition", "စည်းကမ်းနှင့်သတ်မှတ်ချက်များ", "Terms And Conditions"},
    {"Setting", "ကိရိယာ", "Settings"},
    {"Logout", "ထွက်ရန်", "LogOut"},
    {"ChangePasswordHead", "လျို့ဝှက်နံပါတ်ချိန်းရန်", "Change Password"},
    {"OldPassword", "လျို့ဝှက်နံပါတ်အဟောင်း", "Old Password"},
    {"NewPassword", "လျို့ဝှက်နံပါတ်အသစ်", "New Password"},
    {"ConfirmNewPassword", "လျို့ဝှက်နံပါတ်အသစ် ပြန်၍ရိုက်ထည့်ပေးပါ", "Confirm New Password"},
    {"Confirm", "အတည်ပြုရန်", "Confirm"},
    {"BotText", "အဆင့်မြင့် ကုဒ်ဝှက်စနစ်ဖြင့် လုံခြုံသော ငွေပေးငွေယူ", "Secure transactions with advanced encryption"},
};

// Same order rule as kLobby, with nine rows. Bet1024 has no Burmese text here because its label
// joins a converted word and a number; StopnormalSpin has no English one because its design text
// stays.
const Row kSlot[] = {
    {"totalbet", "စုစုပေါင်းလောင်းကြေး", "Total Bet"},
    {"betMultiplyer", "လောင်ကြေးကို 88 ဖြင့်မြောက်သည်", "80 X Bet Multiplyer"},
    {"TotalWin", "စုစုပေါင်းအနိုင်ရရှိခြင်း", "Total Win"},
    {"Bet1024", nullptr, "Bet 1024"},  // Burmese: checked on its own below
    {"HighestBetTop", "အမြင့်ဆုံး", "Highest"},
    {"HighestBetBot", "လောင်းကြေး", "Bet"},
    {"Spin", "လှည့်ပါ", "Spin"},
    {"StopSpin", "ရပ်ပါ", "Stop"},
    {"StopnormalSpin", "ရပ်ပါ", nullptr},
};

class LanguageTest : public support::EngineTest {
protected:
    // Every label starts with the screen design's text, its own field name.
    template <class Table, std::size_t N>
    Table* Screen(const char* name) {
        // Filled by the builder below while LoadScene runs. The builder captures this local by
        // reference, so the scene may be loaded only within this call; each later call registers a
        // builder of its own.
        Table* table = nullptr;
        eng->RegisterScene(name, [&](engine::Engine& e) {
            auto* root = e.CreateObject(name);
            table = root->template AddComponent<Table>();
            // This is a copy of the table's label array, used for its type and size. Filling it
            // does not reach the table, which is why Assign must write the pointers into the
            // fields.
            auto labels = table->Labels();
            for (std::size_t i = 0; i < N; ++i) {
                auto* text = e.CreateObject(Table::Texts[i].field, root)->template AddComponent<engine::Text>();
                // The prefix keeps an untouched label apart from a translated one: "design:Wallet"
                // can never be mistaken for the table's "Wallet".
                text->text = std::string("design:") + Table::Texts[i].field;
                labels[i] = text;
            }
            Assign(*table, labels);
        });
        eng->LoadScene(name);
        // Gives the table a frame with its labels in place before a test reads them.
        eng->Frame(1.0 / 60);
        return table;
    }
    // Writes each label into the field at the same position. The list must follow the order of
    // Labels() and hold at least as many entries as the array, since the loop takes its length
    // from the array.
    static void Assign(BurmeseMainMenu& t, const std::array<engine::Text*, 24>& l) {
        engine::Text** fields[] = {&t.SearchGames, &t.Games, &t.Search, &t.SearchGamesIn, &t.Wallet, &t.Recent,
                                   &t.Filters, &t.Alls, &t.Deposit, &t.Withdrawl, &t.Transactions, &t.Profile,
                                   &t.Password, &t.ChangePassword, &t.AboutApps, &t.TermsAndCondition, &t.Setting,
                                   &t.Logout, &t.ChangePasswordHead, &t.OldPassword, &t.NewPassword,
                                   &t.ConfirmNewPassword, &t.Confirm, &t.BotText};
        for (std::size_t i = 0; i < l.size(); ++i) *fields[i] = l[i];
    }
    // The slot's counterpart, chosen by the table's type; the same order rule holds for its nine
    // fields.
    static void Assign(TorvanBurmese& t, const std::array<engine::Text*, 9>& l) {
        engine::Text** fields[] = {&t.totalbet, &t.betMultiplyer, &t.TotalWin, &t.Bet1024, &t.HighestBetTop,
                                   &t.HighestBetBot, &t.Spin, &t.StopSpin, &t.StopnormalSpin};
        for (std::size_t i = 0; i < l.size(); ++i) *fields[i] = l[i];
    }
    // The shared size N makes a table and a row list of different lengths fail to compile.
    template <std::size_t N>
    void ExpectTexts(const std::array<engine::Text*, N>& labels, const Row (&rows)[N], bool burmese) {
        for (std::size_t i = 0; i < N; ++i) {
            const Row& row = rows[i];
            // A missing Burmese text makes the label its own expectation, so that row passes
            // whatever it shows and the caller has to check it. A missing English text is a real
            // check: the design text must still be there.
            std::string expected = burmese ? (row.burmese ? BurmeseText::DisplayForm(row.burmese) : labels[i]->text)
                                           : (row.english ? row.english : std::string("design:") + row.field);
            EXPECT_EQ(labels[i]->text, expected) << row.field << (burmese ? " in Burmese" : " in English");
        }
    }
};

}  // namespace

// Burmese is chosen by "1" or by a flag that was never written; "0", "2" and an empty value all
// give English.
TEST_F(LanguageTest, LobbyTableByLanguageFlag) {
    struct Case {
        const char* stored;  // nullptr: never written
        bool burmese;
    };
    // The unwritten case must come first, because the later ones store a value and nothing removes
    // it again.
    for (Case c : {Case{nullptr, true}, Case{"1", true}, Case{"0", false}, Case{"2", false}, Case{"", false}}) {
        if (c.stored) eng->settings().SetString("Language", c.stored);
        auto* lobby = Screen<BurmeseMainMenu, 24>("Lobby");
        ExpectTexts(lobby->Labels(), kLobby, c.burmese);
        // The Burmese form is Zawgyi, not the stored Unicode.
        if (c.burmese) {
            // Guards against a conversion that returns its input: the comparison above would then
            // pass with plain Unicode on both sides.
            EXPECT_NE(lobby->Wallet->text, kLobby[4].burmese);
        }
    }
}

// Runs the nine slot labels in both languages and adds the checks for the two rows with a missing
// text.
TEST_F(LanguageTest, SlotTableByLanguageFlag) {
    for (bool burmese : {true, false}) {
        eng->settings().SetString("Language", burmese ? "1" : "0");
        auto* slot = Screen<TorvanBurmese, 9>("Slot");
        ExpectTexts(slot->Labels(), kSlot, burmese);
        if (burmese) {
            // The number is joined after the converted word, in plain digits.
            EXPECT_EQ(slot->Bet1024->text, BurmeseText::DisplayForm("လောင်းကြေး") + " 1024");
            EXPECT_EQ(slot->StopnormalSpin->text, BurmeseText::DisplayForm("ရပ်ပါ"));
        } else {
            // The two stop labels share one Burmese word but part ways in English: StopSpin
            // becomes "Stop" while StopnormalSpin keeps what the design gave it.
            EXPECT_EQ(slot->StopnormalSpin->text, "design:StopnormalSpin");
            EXPECT_EQ(slot->StopSpin->text, "Stop");
        }
    }
}

// Changing the flag and calling Apply is enough for a screen that is already open. No frame runs
// after either switch, so the new texts and picture must come from Apply itself.
TEST_F(LanguageTest, SwitchAppliedAtOnceToTheOpenScreen) {
    auto* lobby = Screen<BurmeseMainMenu, 24>("Lobby");
    auto* home = lobby->gameObject()->AddComponent<HomeScreenSelecterHelper>();
    home->image = lobby->gameObject()->AddComponent<engine::Image>();
    home->BurmeseSprite = "home_mm";
    home->EnglishSprite = "home_en";
    // The picture helper was added after the scene's first frame, so it needs one of its own
    // before its sprite is read.
    eng->Frame(1.0 / 60);
    EXPECT_EQ(home->image->sprite, "home_mm");

    // The switch is stored as "0" for English, the same value that the table tests write by hand.
    i18n::SetBurmese(eng->settings(), false);
    EXPECT_EQ(eng->settings().GetString("Language", ""), "0");
    lobby->Apply();
    home->Apply();
    EXPECT_EQ(lobby->Wallet->text, "Wallet");
    EXPECT_EQ(home->image->sprite, "home_en");

    i18n::SetBurmese(eng->settings(), true);
    lobby->Apply();
    home->Apply();
    EXPECT_EQ(lobby->Wallet->text, BurmeseText::DisplayForm("ကျွန်ုပ်ပိုက်ဆံအိပ်"));
    EXPECT_EQ(home->image->sprite, "home_mm");
}

namespace {

// The real lobby and slot scenes on the headless platform; their calls go to a closed
// loopback port, which leaves every label as the screen built it.
class LanguageSceneTest : public support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartClient("http://127.0.0.1:9/");
    }
    void Load(const char* scene) {
        eng->LoadScene(scene);
        Frames(3);
    }
    // Gives null for a name that this screen does not have; ExpectScreen relies on that for absent
    // labels.
    engine::GameObject* Find(const std::string& ref) { return Ref(ref); }
    // A missing object or image becomes a marker text, so the comparison fails with a readable
    // message instead of following a null pointer.
    std::string SpriteOf(engine::GameObject* o) {
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite : "<no picture>";
    }
    template <std::size_t N>
    // absent: a row of the table that this screen has no label for.
    void ExpectScreen(const char* table, const Row (&rows)[N], bool burmese, std::string absent = "") {
        // Looks each row up as table name, dot, field name, for example "BurmeseMainMenu.Wallet",
        // so the order of the rows does not matter here.
        for (const Row& row : rows) {
            const char* text = burmese ? row.burmese : row.english;
            // Comes before the absence check, so a row without a text in this language is skipped
            // entirely. StopnormalSpin has no English text, and its absence is therefore confirmed
            // only in the Burmese pass.
            if (!text) continue;  // checked on its own
            if (row.field == absent) {
                EXPECT_EQ(Find(std::string(table) + "." + row.field), nullptr) << row.field;
                continue;
            }
            std::string expected = burmese ? BurmeseText::DisplayForm(text) : text;
            EXPECT_EQ(TextOf(std::string(table) + "." + row.field), expected)
                << row.field << (burmese ? " in Burmese" : " in English");
        }
    }
};

}  // namespace

// Goes from the default Burmese to English and back on one loaded lobby, so the last case shows
// that the switch leaves nothing behind from the English one.
TEST_F(LanguageSceneTest, LobbyLabelsAndPicturesFollowTheSwitchAtOnce) {
    Load("MainMenu");
    Find("Login.MainMenuScreen")->SetActive(true);  // as the login uncovers it
    eng->Frame(1.0 / 60);
    auto* toggle = Find("Settings.Language")->GetComponent<engine::ToggleSwitch>();
    // These components are fetched once and read after each switch, so the switch has to change
    // the live objects.
    auto* settingsHub = Find("UserprofilePanelDialog/HubSetting/Text")->GetComponent<engine::Text>();
    auto* search = Find("GameSearch.SearchField")->GetComponent<engine::InputField>();
    auto* oldPassword = Find("UserSettingPanelDialog/PasswordField0")->GetComponent<engine::InputField>();
    struct Pictures {
        const char* home;
        const char* homeTab;     // chosen
        const char* walletTab;   // not chosen
    };
    struct Case {
        bool burmese;
        Pictures pictures;
    };
    const Case cases[] = {
        {true, {"home_mm", "tab_home_mm_black", "tab_wallet_mm_white"}},  // never written: Burmese
        {false, {"home_en", "tab_home_black", "tab_wallet_white"}},
        {true, {"home_mm", "tab_home_mm_black", "tab_wallet_mm_white"}},
    };
    for (const Case& c : cases) {
        // The first case expects the toggle to be on already and does not touch it, which tests
        // the unwritten default. The other two each flip it once.
        if (toggle->isOn() != c.burmese) toggle->Toggle();  // applied at once, no frame needed
        // The fallback "1" stands for the Burmese default, so this also holds in the first case,
        // where nothing may have been stored yet.
        EXPECT_EQ(eng->settings().GetString("Language", "1") == "1", c.burmese);
        ExpectScreen("BurmeseMainMenu", kLobby, c.burmese);
        // The other places of a table text: a second label, input placeholders.
        EXPECT_EQ(settingsHub->text, TextOf("BurmeseMainMenu.Setting"));
        // Compared with the table's label, whose text ExpectScreen has just checked, so the
        // expected wording stays in one place. The password field follows the Password row, not
        // OldPassword.
        EXPECT_EQ(search->placeholder, TextOf("BurmeseMainMenu.SearchGamesIn"));
        EXPECT_EQ(oldPassword->placeholder, TextOf("BurmeseMainMenu.Password"));
        EXPECT_EQ(SpriteOf(Find("HomePicture")), c.pictures.home);
        EXPECT_EQ(SpriteOf(Find("MainMenuImage")), c.pictures.homeTab);
        EXPECT_EQ(SpriteOf(Find("WalletImage")), c.pictures.walletTab);
        // The quit dialog asks, and its buttons answer quit and stay.
        auto shown = [&](const char* burmese, const char* english) {
            return c.burmese ? BurmeseText::DisplayForm(burmese) : std::string(english);
        };
        EXPECT_EQ(TextOf("QuitPanel/Question"), shown("ဂိမ်းမှ ထွက်မှာ သေချာပါသလား?", "Quit the game?"));
        EXPECT_EQ(TextOf("QuitConfirm/Text"), shown("ထွက်မည်", "Quit"));
        EXPECT_EQ(TextOf("QuitCancel/Text"), shown("ဆက်ကစားမည်", "Stay"));
    }
}

// There is no toggle here: the flag is stored first and the scene loaded afresh for each language.
TEST_F(LanguageSceneTest, SlotLabelsByStoredLanguage) {
    for (bool burmese : {true, false}) {
        eng->settings().SetString("Language", burmese ? "1" : "0");
        Load("Torvan");
        // The slot has no stop for a single spin: only auto-spin stops.
        ExpectScreen("TorvanBurmese", kSlot, burmese, "StopnormalSpin");
        // ExpectScreen skips this row in Burmese, so the joined word and number are checked here
        // for both languages.
        std::string bet = TextOf("TorvanBurmese.Bet1024");
        EXPECT_EQ(bet, burmese ? BurmeseText::DisplayForm("လောင်းကြေး") + " 1024" : "Bet 1024");
    }
}

// Only one tab is highlighted at a time: opening a page moves the black picture from home to that
// tab, and the back key moves it home again. No language is stored, so the pictures are the
// Burmese "_mm_" ones.
TEST_F(LanguageSceneTest, ChosenTabHighlightGoesHomeWhenItsPageCloses) {
    Load("MainMenu");
    Find("Login.MainMenuScreen")->SetActive(true);
    Find("LoginPage")->SetActive(false);
    eng->Frame(1.0 / 60);
    // Invokes the button's action directly, without a tap on the screen, then runs 30 frames of
    // 1/60 second, half a second in all.
    auto press = [this](const char* ref) {
        Find(ref)->GetComponent<engine::Button>()->onClick.Invoke();
        for (int i = 0; i < 30; ++i) eng->Frame(1.0 / 60);  // the pop-ups' animations
    };
    auto back = [this] {
        eng->input().QueueBack();
        for (int i = 0; i < 30; ++i) eng->Frame(1.0 / 60);
    };
    struct Case {
        const char* tab;
        const char* chosen;  // its picture while its page or pop-up is open
        const char* plain;
    };
    // Promotions and profile open their pages; the wallet tab opens the deposit pop-up.
    const Case cases[] = {{"PromotionsImage", "tab_promotions_mm_black", "tab_promotions_mm_white"},
                          {"WalletImage", "tab_wallet_mm_black", "tab_wallet_mm_white"},
                          {"ProfileImage", "tab_profile_mm_black", "tab_profile_mm_white"}};
    // The tabs are tried one after another in the same scene, so each back press must restore the
    // home state that the next tab starts from.
    for (const Case& c : cases) {
        press(c.tab);
        EXPECT_EQ(SpriteOf(Find(c.tab)), c.chosen) << c.tab;
        EXPECT_EQ(SpriteOf(Find("MainMenuImage")), "tab_home_mm_white") << c.tab;
        back();
        EXPECT_EQ(SpriteOf(Find(c.tab)), c.plain) << c.tab << " after the back key";
        EXPECT_EQ(SpriteOf(Find("MainMenuImage")), "tab_home_mm_black") << c.tab << " after the back key";
        // Shows that the press was spent on closing the page and did not go on to offer quitting.
        EXPECT_FALSE(Find("BackButtons.QuitPanel")->activeSelf()) << c.tab;
    }
}
