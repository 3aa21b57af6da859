// The real lobby in a window against the local services: the login overlay fills its bar,
// then the lobby shows the balance and the Burmese announcement; the language switch redraws
// the open page at once.
#include <chrono>

#include "ServicesRenderTest.h"
#include "automation/RefResolver.h"
#include "engine/Ui.h"

namespace {

class LobbyRenderTest : public ServicesRenderTest {
protected:
    LobbyRenderTest() : ServicesRenderTest(false) {}
    void SetUp() override {
        ServicesRenderTest::SetUp();
        // The services answer in wall time, and a frame that changes nothing costs almost
        // none: the frames are paced, as the window's loop paces them, so the answers can
        // arrive. 120 s of frames take at least the 30 s of wall time a login may need on a
        // loaded machine.
        pace = std::chrono::milliseconds(4);
    }
    static constexpr double kLoginClock = 120;
    engine::GameObject* Ref(const std::string& id) {
        auto* o = automation::Resolve(*eng, id);
        EXPECT_NE(o, nullptr) << id;
        return o;
    }
    // Frames until the overlay is gone (the whole login takes under 3 s of frame time).
    void RunLogin() {
        Until([&] { return !Ref("Login.LoginPage")->activeInHierarchy(); }, kLoginClock);
        ASSERT_FALSE(Ref("Login.LoginPage")->activeInHierarchy());
        Frames(2);
    }
};

// Canvas points of the rectangle where the two frames differ.
int Differing(const Shot& a, const Shot& b, const engine::Rect& r) {
    int n = 0;
    for (float y = r.y; y < r.y + r.h; y += 1)
        for (float x = r.x; x < r.x + r.w; x += 1)
            if (!a.At({x, y}).Near(b.At({x, y}), 20)) ++n;
    return n;
}

}  // namespace

TEST_F(LobbyRenderTest, LanguageSwitchRedrawsTheOpenPageAtOnce) {
    RunLogin();
    Ref("TabBarPages.ShowTab(3)")->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(2);
    Shot burmese = Capture();
    Ref("Settings.Language")->GetComponent<engine::ToggleSwitch>()->Toggle();
    Frames(1);
    Shot english = Capture();
    // The page's labels and the tab pictures are drawn anew in the next frame.
    for (const char* ref : {"BurmeseMainMenu.Setting", "BurmeseMainMenu.Profile", "BurmeseMainMenu.ChangePassword",
                            "BurmeseMainMenu.TermsAndCondition", "BurmeseMainMenu.AboutApps", "ProfileImage",
                            "MainMenuImage"}) {
        engine::Rect r = Ref(ref)->WorldRect();
        EXPECT_GT(Differing(burmese, english, r), 100) << ref << " looks the same in both languages";
    }
}

TEST_F(LobbyRenderTest, OverlayBarFillsThenLobbyShowsBalanceAndBurmeseAnnouncement) {
    // The bar starts once the new account's answer is in, which takes wall time.
    engine::GameObject* bar = Ref("Login.LoadingBar");
    auto* slider = bar->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    Until([&] { return slider->value() >= 0.05f; }, kLoginClock);
    ASSERT_GE(slider->value(), 0.05f) << "the bar never started";
    engine::Rect barRect = bar->WorldRect();
    Shot early = Capture();
    // The colour of the bar's still empty end.
    Rgba empty = early.At({barRect.x + barRect.w * 0.9f, barRect.y + barRect.h / 2});
    int filledEarly = early.CountUnlike(barRect, empty);
    Frames(30);
    Shot later = Capture();
    int filledLater = later.CountUnlike(barRect, empty);
    EXPECT_GT(filledLater, filledEarly + 200) << "the bar did not grow: " << filledEarly << " -> " << filledLater;
    // The fill stays inside the frame's rounded ends: the bar's corners show what is behind it.
    for (engine::Vec2 corner : {engine::Vec2{barRect.x + 2, barRect.y + 2}, engine::Vec2{barRect.x + 2, barRect.y + barRect.h - 3}}) {
        Rgba behind = later.At({corner.x - 5, corner.y});
        EXPECT_TRUE(later.At(corner).Near(behind, 40)) << later.At(corner) << " against " << behind;
    }

    RunLogin();
    engine::GameObject* amount = Ref("Login.Amount");
    auto* amountText = amount->GetComponent<engine::Text>();
    ASSERT_NE(amountText, nullptr);
    EXPECT_EQ(amountText->text, "100000");
    Shot lobby = Capture();
    engine::Rect amountRect = amount->WorldRect();
    Rgba plate = lobby.At({amountRect.x + 2, amountRect.y + 2});
    EXPECT_GT(lobby.CountUnlike(amountRect, plate), 80) << "no balance glyphs";

    // The announcement is fetched from the second start on.
    Start();
    RunLogin();
    engine::GameObject* banner = Ref("Login.BannerText");
    ASSERT_FALSE(banner->GetComponent<engine::Text>()->text.empty());
    Shot second = Capture();
    engine::Rect bannerRect = banner->WorldRect();
    Rgba behind = second.At({bannerRect.x + bannerRect.w - 2, bannerRect.y + 2});
    EXPECT_GT(second.CountUnlike(bannerRect, behind), 300) << "no Burmese glyphs in the announcement";
}

// A balance of twelve digits fits the header, the wallet tab's badge and the profile on one
// line, measured with the window's own font.
TEST_F(LobbyRenderTest, TwelveDigitBalancesFitTheirLabels) {
    RunLogin();
    const std::string longest = "999999999999";
    for (const char* id : {"Login.Amount", "Login.CurrentBalance", "ProfileTextToBurmese.Amount"}) {
        engine::GameObject* o = Ref(id);
        auto* label = o->GetComponent<engine::Text>();
        ASSERT_NE(label, nullptr) << id;
        float width = eng->textMeasure().Width(longest, label->fontSize);
        EXPECT_LE(width, o->rect.size.x) << id << " is " << o->rect.size.x << " wide for " << width;
        EXPECT_NE(label->overflow, engine::TextOverflow::Wrap) << id << " must not break a balance into lines";
    }
}
