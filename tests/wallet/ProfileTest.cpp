// The user menu's profile panel, icon chooser, password toggle and contact links.
#include "WalletFixture.h"
#include "app/menu/UserContact.h"
#include "engine/SettingsStore.h"
#include "platform/headless/HeadlessPlatform.h"

namespace wallettest {
namespace {

// Checks the profile pop-up and the panels reached from it against the settings store and the
// links handed to the platform. Tests write settings directly, tap through the real lobby, then
// read sprites, texts, colours or opened links. When a setting is written matters: before the
// scene loads it tests start-up, afterwards it tests that the panel reads the store afresh. Only
// the link conversion is tested without a lobby.
class Profile : public WalletTest {
protected:
    const std::vector<std::string>& Opened() const { return Links().Opened(); }
    std::string HeaderAvatar() const { return Get("ProfileButton/Icon")->GetComponent<engine::Image>()->sprite; }
};

// The three spellings of one contact must give the same app link; an address with no name after
// the slash gives an empty domain.
TEST(TelegramLink, ShortLinksAndBareNamesOpenTheApp) {
    struct Case {
        const char* stored;
        const char* link;
    };
    const Case cases[] = {
        {"https://t.me/torvan_help", "tg://resolve?domain=torvan_help"},
        {"t.me/torvan_help", "tg://resolve?domain=torvan_help"},
        {"torvan_help", "tg://resolve?domain=torvan_help"},
        {"https://t.me/", "tg://resolve?domain="},
    };
    for (const Case& c : cases) EXPECT_EQ(UserContact::TelegramAppLink(c.stored), c.link) << c.stored;
}

TEST_F(Profile, NeverLoadedProfileShowsTheDefaults) {
    // Replaces the fixture's good profile before the app starts, so no earlier answer can fill the
    // texts. The lobby must still open.
    backend.Set(kMe, {500, "{}"});
    OpenLobby();
    TapAndSettle("UserMenu.UserProfileShowPopup");
    EXPECT_EQ(TextOf("ProfileTextToBurmese.Amount"), "0");
    EXPECT_EQ(TextOf("ProfileTextToBurmese.Name"), "Error");
    EXPECT_EQ(TextOf("ProfileTextToBurmese.Id"), "****");
    EXPECT_EQ(TextOf("ProfileTextToBurmese.NameSub"), BurmeseText::DisplayForm("နာမည်"));
    // The dialog is full size and the close button closes it.
    EXPECT_EQ(Get("UserMenu.UserprofileObject")->rect.scale.x, 1.0f);
    TapAndSettle("UserMenu.CloseProfilePopup");
    EXPECT_FALSE(Shown("UserMenu.UserprofilePanel"));
    EXPECT_EQ(Get("UserMenu.UserprofileObject")->rect.scale.x, 0.0f);
}

TEST_F(Profile, StoredIconShowsUntintedAndAClickChoosesAnother) {
    OpenLobby();
    // Written with the lobby already open, so the panel has to pick it up when it is shown.
    eng->settings().SetInt("UserProfileIcon", 2);
    TapAndSettle("UserMenu.UserProfileShowPopup");
    EXPECT_EQ(Get("ProfileIconSelector.ProfileImage")->GetComponent<engine::Image>()->sprite, "profile_icon_2");
    // The stored choice gets no highlight: all six icons stay white, number 2 included.
    for (int i = 0; i < 6; ++i) {
        auto color = Get("ProfileIconSelector.iconImages[" + std::to_string(i) + "]")->GetComponent<engine::Image>()->color;
        EXPECT_EQ(color, (engine::Color{1, 1, 1, 1})) << i;
    }
    TapAndSettle("ProfileIconSelector.ChooseIcon", 0.05);
    ASSERT_TRUE(Shown("ProfileIconSelector.SelectImagePanel"));
    TapAndSettle("ProfileIconSelector.OnIconClicked(0)", 0.05);
    // Only a click tints: icon 0 turns blue while its neighbour stays white.
    EXPECT_EQ(Get("ProfileIconSelector.iconImages[0]")->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(Get("ProfileIconSelector.iconImages[1]")->GetComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 1}));
    // The fallback is -1 because 0 is a real choice here; a missing setting can't pass for icon 0.
    EXPECT_EQ(eng->settings().GetInt("UserProfileIcon", -1), 0);
    EXPECT_EQ(Get("ProfileIconSelector.ProfileImage")->GetComponent<engine::Image>()->sprite, "profile_icon_0");
    EXPECT_FALSE(Shown("ProfileIconSelector.SelectImagePanel"));
    EXPECT_TRUE(log.Contains("Selected icon index: 0"));
    EXPECT_EQ(HeaderAvatar(), "profile_icon_0") << "the header's avatar follows the choice";
}

// The lobby header shows the chosen icon from the start, not a fixed default.
TEST_F(Profile, HeaderAvatarShowsTheStoredIconAtStart) {
    // OpenLobby would load the scene too early. The steps are spelled out so that the icon is
    // stored after the client exists but before MainMenu loads.
    StartClient(backend.BaseUrl());
    eng->settings().SetInt("UserProfileIcon", 4);
    net::HttpOptions options;
    InstallBackendHttp(*eng, options);
    eng->LoadScene("MainMenu");
    ASSERT_TRUE(RunUntilLobby());
    Frames(2);
    EXPECT_EQ(HeaderAvatar(), "profile_icon_4");
}

TEST_F(Profile, PasswordToggleTwiceMasksAgain) {
    OpenLobby();
    TapAndSettle("UserMenu.UserProfileShowPopup");
    TapAndSettle("UserMenu.UserSettingShowPopup");
    auto* field = Get("PasswordToggle.passwordInputField")->GetComponent<engine::InputField>();
    field->SetText("secret");
    TapAndSettle("PasswordToggle.TogglePasswordVisibility", 0.05);
    EXPECT_EQ(field->DisplayText(), "secret");
    TapAndSettle("PasswordToggle.TogglePasswordVisibility", 0.05);
    // Both the mode and the drawn text are checked, since the field must really hide the word
    // again.
    EXPECT_EQ(field->contentType, engine::ContentType::Password);
    EXPECT_NE(field->DisplayText(), "secret");
    // One redraw for each toggle, so the visible text changes at once.
    EXPECT_EQ(field->Redraws(), 2);
}

TEST_F(Profile, ContactButtonsOpenTheStoredContacts) {
    OpenLobby();
    TapAndSettle("UserMenu.UserProfileShowPopup");
    TapAndSettle("UserContact.OpenTelegram", 0.05);
    EXPECT_TRUE(Opened().empty()) << "no Telegram contact yet: nothing opens";
    // Stored while the panel is already open, so the next tap must read the contact afresh.
    eng->settings().SetString("Telegram", "https://t.me/torvan_help");
    eng->settings().SetString("Viber", "viber://chat?number=%2B9591234");
    TapAndSettle("UserContact.OpenTelegram", 0.05);
    TapAndSettle("UserContact.OpenViber", 0.05);
    // Opened() keeps adding up over the test. The earlier tap without a contact added nothing, so
    // these are entries 0 and 1.
    ASSERT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Opened()[0], "tg://resolve?domain=torvan_help");
    // The Viber link passes through unchanged, with %2B still escaped, while the Telegram one was
    // converted.
    EXPECT_EQ(Opened()[1], "viber://chat?number=%2B9591234");
    TapAndSettle("UserMenu.ServiceSettinngShowPopup");
    TapAndSettle("ContactOnClick.OnButtonClick", 0.05);
    ASSERT_EQ(Opened().size(), 3u);
    // This button opens its web address as it is, without the conversion to an app link, and uses
    // neither contact stored above.
    EXPECT_EQ(Opened()[2], "https://t.me/torvan_support");
}

}  // namespace
}  // namespace wallettest
