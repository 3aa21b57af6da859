// The pop-up scale animations on the engine's frame clock, without a scene.
#include <gtest/gtest.h>

#include "app/menu/UserMenu.h"
#include "app/ui/PopupAnimation.h"
#include "app/wallet/AutoCloseAfterEnable.h"
#include "app/wallet/WithdrawlBurmese.h"
#include "engine/Ui.h"
#include "support/EngineTest.h"

namespace {

constexpr double kStep = 0.025;  // d / 4 and d / 2 fall on frame ends

TEST(PopupCurve, SmoothstepClampsAndEases) {
    struct Case {
        float x, y;
    };
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.15625f}, Case{0.5f, 0.5f}, Case{0.75f, 0.84375f}, Case{1, 1}, Case{2, 1}})
        EXPECT_FLOAT_EQ(PopupAnimation::Smoothstep(c.x), c.y) << c.x;
}

class PopupAnimationTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Frames(1, kStep);  // routines started now take this frame's time as their first step
    }
    float Scale(engine::GameObject* o) const { return o->rect.scale.x; }
};

TEST_F(PopupAnimationTest, PanelOpenAndCloseFollowTheCurveAndEndExactly) {
    auto* menu = eng->CreateObject("Menu")->AddComponent<UserMenu>();
    engine::GameObject* backdrop = eng->CreateObject("Backdrop");
    engine::GameObject* dialog = eng->CreateObject("Dialog", backdrop);
    backdrop->SetActive(false);
    menu->TransactionSettingPanel = backdrop;
    menu->TransactionSettingObject = dialog;

    menu->TransactionSettinngShowPopup();
    EXPECT_TRUE(backdrop->activeSelf());
    Frames(2, kStep);  // t = d / 4
    EXPECT_NEAR(Scale(dialog), 0.15625f, 1e-4);
    Frames(3, kStep);  // t = d / 2
    EXPECT_NEAR(Scale(dialog), 0.5f, 1e-4);
    Frames(7, kStep);
    EXPECT_EQ(Scale(dialog), 1.0f);
    EXPECT_EQ(dialog->rect.scale, (engine::Vec3{1, 1, 1}));

    dialog->rect.SetUniformScale(0.7f);  // scale-out starts from 1 whatever the scale was
    menu->CloseTransactionPopup();
    EXPECT_NEAR(Scale(dialog), 1 - PopupAnimation::Smoothstep(1.0f / 12), 1e-4);
    Frames(5, kStep);
    EXPECT_NEAR(Scale(dialog), 0.5f, 1e-4);
    EXPECT_TRUE(backdrop->activeSelf());
    Frames(8, kStep);  // the curve's end, then the frame that hides
    EXPECT_EQ(Scale(dialog), 0.0f);
    EXPECT_FALSE(backdrop->activeSelf());
}

// In over 0.3 s, held to 1.8 s, out and hidden with an empty text by about 2.1 s.
TEST_F(PopupAnimationTest, PromptHoldsThenHidesItselfAndEmptiesItsText) {
    engine::GameObject* owner = eng->CreateObject("Panel");
    auto* panel = owner->AddComponent<WithdrawlBurmese>();
    engine::GameObject* prompt = eng->CreateObject("Prompt");
    panel->PromptPanelText = prompt->AddComponent<engine::Text>();
    panel->PromptPanelText->text = "message";
    prompt->SetActive(false);
    double start = eng->clock().time;
    // Frames until this long after the start.
    auto at = [&](double seconds) {
        while (eng->clock().time + 1e-9 < start + seconds) eng->Frame(kStep);
    };
    panel->StartRoutine(panel->AnimatePopUp(prompt, prompt));
    at(0.3);
    EXPECT_EQ(Scale(prompt), 1.0f);
    at(1.775);
    EXPECT_EQ(Scale(prompt), 1.0f);
    EXPECT_EQ(panel->PromptPanelText->text, "message");
    at(1.95);
    EXPECT_GT(Scale(prompt), 0.0f);
    EXPECT_LT(Scale(prompt), 1.0f);
    at(2.15);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(panel->PromptPanelText->text, "");
}

TEST_F(PopupAnimationTest, AutoCloseHidesAbout3Point3SecondsAfterEachShowing) {
    engine::GameObject* note = eng->CreateObject("Note");
    note->SetActive(false);
    auto* closer = note->AddComponent<AutoCloseAfterEnable>();
    closer->animateObj = note;
    closer->closeObj = note;
    for (int showing = 0; showing < 2; ++showing) {
        note->SetActive(true);
        Frames(static_cast<int>(3.2 / kStep), kStep);
        EXPECT_TRUE(note->activeSelf()) << showing;
        Frames(static_cast<int>(0.15 / kStep), kStep);
        EXPECT_FALSE(note->activeSelf()) << showing;
        EXPECT_EQ(Scale(note), 0.0f);
    }
}

}  // namespace
