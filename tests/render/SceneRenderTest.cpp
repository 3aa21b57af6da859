/*
 * Builds small scenes in a 1280 by 720 canvas, steps the engine by a few frames and reads the
 * drawn pixels back to judge them. In the scene tests, panels, labels and controls go under one
 * navy root panel, then Frames() draws, Capture() takes a Shot, and single points or whole areas
 * of it are compared with the expected colours. Changes to a scene show only in a shot taken after
 * another Frames() call, so tests that compare states step and capture again. Points and
 * rectangles are in canvas coordinates, and navy showing through means that nothing was drawn
 * there.
 */
#include "RenderFixture.h"

#include "engine/Log.h"

namespace {

const engine::Color navy{0.1f, 0.1f, 0.3f, 1};
// The background as it reads back in 8 bits: 0.1 * 255 = 25.5 gives 26 and 0.3 * 255 = 76.5 gives
// 77. Change it together with navy, since the checks for "nothing drawn here" compare with it.
const Rgba navyPx{26, 26, 77};
const engine::Rect screen{0, 0, 1280, 720};
// "မ်န္မာ" in the Zawgyi encoding.
const char* burmese = "\xe1\x80\x99\xe1\x80\xba\xe1\x80\x94\xe1\x80\xb9\xe1\x80\x99\xe1\x80\xac";

}  // namespace

TEST_F(RenderTest, SpritesAndLabelsOfBothScriptsAreDrawn) {
    // The left half is red and the right half green, so a mirrored or badly stretched sprite
    // shows. Drawn 256 wide from x = 100, the colours meet at x = 228: the point at 160 must be
    // red and the one at 300 green.
    WriteSprite("halves", 64, 32, [](int x, int) { return x < 32 ? 0xFFFF0000u : 0xFF00FF00u; });
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    Panel("Sprite", root, {100, 100, 256, 128}, {1, 1, 1, 1})->sprite = "halves";
    // The tint's alpha mixes the sprite with the panel behind it. At x = 460, in the red half, red
    // is 255 * 0.5 + 26 * 0.5 = 140.5, green 13 and blue 38.5, which the check below expects as
    // 141, 13, 38.
    Panel("Tinted", root, {400, 100, 256, 128}, {1, 1, 1, 0.5f})->sprite = "halves";
    auto* my = Label("Burmese", root, {100, 300, 500, 80}, burmese, {1, 1, 0, 1});
    my->fontSize = 40;
    auto* en = Label("Latin", root, {100, 420, 500, 80}, "Deposit 3000", {1, 1, 1, 1});
    en->bold = true;
    Label("Emoji", root, {700, 420, 300, 80}, "\xe2\x9c\x85 OK");
    Frames(2);
    Shot shot = Capture();

    EXPECT_TRUE(shot.At({160, 164}).Near({255, 0, 0})) << shot.At({160, 164});
    EXPECT_TRUE(shot.At({300, 164}).Near({0, 255, 0})) << shot.At({300, 164});
    // Half alpha over navy.
    EXPECT_TRUE(shot.At({460, 164}).Near({141, 13, 38})) << shot.At({460, 164});
    // Counting pixels that are not background proves that glyphs were drawn without tying the test
    // to their exact shapes.
    EXPECT_GT(shot.CountUnlike({100, 300, 500, 80}, navyPx), 200);
    EXPECT_GT(shot.CountUnlike({100, 420, 500, 80}, navyPx), 200);
    // The pictograph is drawn in colour: green pixels of the check mark.
    bool green = false;
    // The scan stops at the first match. Navy, white and every blend of the two have equal red and
    // green, so the soft edge of a white letter can't pass; only a pixel with clearly more green
    // than red does.
    for (float x = 700; x < 1000 && !green; x += 1)
        for (float y = 430; y < 490 && !green; y += 1)
            green = shot.At({x, y}).g > 150 && shot.At({x, y}).r < 150;
    EXPECT_TRUE(green);
}

TEST_F(RenderTest, ClipRegionsHideWhatLiesOutsideAndNest) {
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    auto* outer = Place("Outer", root, {100, 100, 300, 200});
    outer->clipChildren = true;
    // The child is as large as the canvas, so the red area that remains has exactly the shape of
    // the clip: x 100 to 400, y 100 to 300.
    Panel("Big", outer, {0, 0, 1280, 720}, {1, 0, 0, 1});
    // The inner region reaches beyond the outer one: only the overlap shows.
    auto* inner = Place("Inner", outer, {300, 250, 300, 200});
    // Nested rectangles are given in canvas coordinates too, not relative to the parent. The inner
    // region spans x 300 to 600 and y 250 to 450, so its overlap with the outer one is x 300 to
    // 400, y 250 to 300. The point (350, 280) lies in that overlap, while (450, 280) and (350,
    // 320) lie in the inner region only.
    inner->clipChildren = true;
    Panel("Small", inner, {0, 0, 1280, 720}, {0, 1, 0, 1});
    Frames(1);
    Shot shot = Capture();

    EXPECT_TRUE(shot.At({150, 150}).Near({255, 0, 0}));
    EXPECT_TRUE(shot.At({90, 150}).Near(navyPx)) << shot.At({90, 150});
    EXPECT_TRUE(shot.At({410, 150}).Near(navyPx));
    EXPECT_TRUE(shot.At({150, 310}).Near(navyPx));
    EXPECT_TRUE(shot.At({350, 280}).Near({0, 255, 0})) << shot.At({350, 280});
    EXPECT_TRUE(shot.At({450, 280}).Near(navyPx)) << "inner clip must stay within the outer one";
    EXPECT_TRUE(shot.At({350, 320}).Near(navyPx));
}

TEST_F(RenderTest, ClipRegionWithNothingVisibleHidesItsChildren) {
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    auto* outer = Place("Outer", root, {100, 100, 100, 100});
    outer->clipChildren = true;
    // The outer region ends at x = 200 and this one starts at x = 600, so their intersection is
    // empty.
    auto* inner = Place("Inner", outer, {600, 100, 100, 100});
    inner->clipChildren = true;
    Panel("Red", inner, screen, {1, 0, 0, 1});
    Frames(1);
    Shot shot = Capture();
    // Disjoint clips leave nothing; an empty clip must not mean "no clipping".
    EXPECT_TRUE(shot.At({150, 150}).Near(navyPx));
    EXPECT_TRUE(shot.At({650, 150}).Near(navyPx));
    // This point lies in neither region. It would turn red if the empty intersection were taken as
    // no clip at all, because the red panel fills the canvas.
    EXPECT_TRUE(shot.At({900, 500}).Near(navyPx));
}

TEST_F(RenderTest, LaterSiblingsCoverEarlierOnesAndHiddenObjectsAreNotDrawn) {
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    Panel("Under", root, {100, 100, 200, 200}, {1, 0, 0, 1});
    // Overlaps the panel before it from x = 200 to 300, so the point at x = 250 lies in both and
    // shows which one was drawn last.
    Panel("Over", root, {200, 100, 200, 200}, {0, 1, 0, 1});
    auto* hidden = Panel("Hidden", root, {500, 100, 200, 200}, {1, 1, 1, 1})->gameObject();
    hidden->SetActive(false);
    auto* parentHidden = Place("Off", root, {800, 100, 200, 200});
    Panel("Child", parentHidden, {800, 100, 200, 200}, {1, 1, 1, 1});
    // The child's own active flag is left alone: it must vanish because its parent is off. The
    // object hidden above covers the other case, being switched off itself.
    parentHidden->SetActive(false);
    Frames(1);
    Shot shot = Capture();
    EXPECT_TRUE(shot.At({150, 150}).Near({255, 0, 0}));
    EXPECT_TRUE(shot.At({250, 150}).Near({0, 255, 0}));
    EXPECT_TRUE(shot.At({600, 200}).Near(navyPx));
    EXPECT_TRUE(shot.At({900, 200}).Near(navyPx));
}

TEST_F(RenderTest, FilledWidthFollowsTheValue) {
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    auto* bar = Panel("Bar", root, {100, 100, 500, 40}, {1, 0, 0, 1});
    bar->fill = engine::ImageFill::Horizontal;
    auto* slider = Place("Slider", root, {100, 200, 500, 40})->AddComponent<engine::Slider>();
    const Rgba sliderFill{242, 191, 51};
    float lastBar = 0, lastSlider = 0;
    // Two amounts on the same widgets show that the width follows a later change, not just the
    // first value. The expected runs are 500 * 0.3 = 150 and 500 * 0.6 = 300, with 3 pixels
    // allowed for the edge.
    for (float amount : {0.3f, 0.6f}) {
        bar->fillAmount = amount;
        slider->SetValue(amount);
        Frames(1);
        Shot shot = Capture();
        // Measured from the left edge along the middle row of the 40 high bar, away from its top
        // and bottom edges. The slider below is measured in the same way.
        float barWidth = shot.RunLength(100, 120, 500, {255, 0, 0});
        float sliderWidth = shot.RunLength(100, 220, 500, sliderFill);
        EXPECT_NEAR(barWidth, 500 * amount, 3);
        EXPECT_NEAR(sliderWidth, 500 * amount, 3);
        EXPECT_GT(barWidth, lastBar);
        EXPECT_GT(sliderWidth, lastSlider);
        lastBar = barWidth;
        lastSlider = sliderWidth;
    }
}

TEST_F(RenderTest, RotationTurnsAboutThePivotAndScaleGrowsAboutIt) {
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    auto* turned = Place("Turned", root, {300, 340, 200, 40});
    // The position says where the pivot lies, so moving the pivot to the centre needs the centre
    // as position: 300 + 200 / 2 = 400 and 340 + 40 / 2 = 360. Turned by 90 degrees about it, the
    // bar covers x 380 to 420 and y 260 to 460. So (400, 280) becomes red and (480, 360), inside
    // the bar before the turn, becomes navy.
    turned->rect.pivot = {0.5f, 0.5f};
    turned->rect.position = {400, 360};
    turned->rect.rotation = 90;
    turned->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
    auto* grown = Panel("Grown", root, {800, 300, 100, 100}, {0, 1, 0, 1})->gameObject();
    grown->rect.pivot = {0.5f, 0.5f};
    grown->rect.position = {850, 350};
    // Doubling about the centre (850, 350) makes the square reach from x = 750 to 950. So 760 is
    // inside and 740 outside; growth from the left edge would leave 760 navy.
    grown->rect.SetUniformScale(2);
    Frames(1);
    Shot shot = Capture();
    EXPECT_TRUE(shot.At({400, 280}).Near({255, 0, 0})) << "a turned bar stands upright";
    EXPECT_TRUE(shot.At({480, 360}).Near(navyPx));
    EXPECT_TRUE(shot.At({760, 350}).Near({0, 255, 0}));
    EXPECT_TRUE(shot.At({740, 350}).Near(navyPx));
}

TEST_F(RenderTest, MissingSpriteIsReportedOnceAndDrawnInItsColour) {
    engine::LogCapture log;
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    Panel("Ghost", root, {100, 100, 200, 200}, {0, 0, 1, 1})->sprite = "no_such_sprite";
    // Several frames look the sprite up again, so a report made per frame would be counted more
    // than once.
    Frames(3);
    Shot shot = Capture();
    EXPECT_TRUE(shot.At({200, 200}).Near({0, 0, 255}));
    EXPECT_EQ(log.Count("no_such_sprite"), 1u) << log.All();
    // The error must also be the first line captured, so anything logged earlier in this test at
    // another level fails here.
    EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
}

TEST_F(RenderTest, ControlsShowTheirState) {
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    auto* toggle = Place("Toggle", root, {100, 100, 120, 50})->AddComponent<engine::ToggleSwitch>();
    auto* dropdown = Place("Choice", root, {400, 100, 300, 50})->AddComponent<engine::Dropdown>();
    dropdown->options = {"KPay", "Wave", "Other"};
    Frames(1);
    Shot closed = Capture();
    // Both controls change between two shots of the same scene, so each check on the open state
    // has its counterpart in the closed one. The knob moves from 25 inside the switch's left edge
    // (x = 125) to 25 inside its right edge (x = 195).
    toggle->Set(true);
    dropdown->SetExpanded(true);
    Frames(1);
    Shot open = Capture();

    const Rgba knob{255, 255, 255};
    EXPECT_TRUE(closed.At({125, 125}).Near(knob));
    EXPECT_FALSE(closed.At({195, 125}).Near(knob));
    EXPECT_TRUE(open.At({195, 125}).Near(knob));
    EXPECT_FALSE(open.At({125, 125}).Near(knob));
    // The open list covers the rows below the box.
    EXPECT_TRUE(closed.At({690, 250}).Near(navyPx));
    EXPECT_FALSE(open.At({690, 250}).Near(navyPx));
    // Counted against the light list background, so what adds up here is the letters. That the
    // list is there at all is checked just above.
    EXPECT_GT(open.CountUnlike({400, 200, 300, 50}, {245, 245, 245}), 50) << "option text";
}

// A box drawn light-on-dark (the bank card's, cream text on its own picture) still opens a
// list that reads: dark option text on the light list.
TEST_F(RenderTest, DropDownListTextIsDarkOnLight) {
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    engine::GameObject* box = Place("Choice", root, {400, 100, 300, 50});
    box->AddComponent<engine::Image>()->color = {0.2f, 0.1f, 0.3f, 1};
    // In 8 bits this cream has no channel below 219, so list text that took over the box's own
    // colour would add nothing to the dark count.
    box->AddComponent<engine::Text>()->color = {1.0f, 0.96f, 0.86f, 1};
    auto* dropdown = box->AddComponent<engine::Dropdown>();
    dropdown->options = {"KPay", "Wave"};
    dropdown->SetExpanded(true);
    Frames(2);
    Shot open = Capture();
    int dark = 0;
    // Starts 10 below the box's bottom edge at y = 150, because the box's own colour, about (51,
    // 26, 77), would itself count as dark.
    for (float y = 160; y < 240; y += 1)
        for (float x = 400; x < 700; x += 1) {
            Rgba c = open.At({x, y});
            dark += c.r < 90 && c.g < 90 && c.b < 90;
        }
    EXPECT_GT(dark, 60) << "the options are not drawn in a dark ink";
}

TEST_F(RenderTest, PasswordFieldShowsDotsNotItsText) {
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    auto* plain = Place("Plain", root, {100, 100, 400, 60})->AddComponent<engine::InputField>();
    auto* secret = Place("Secret", root, {100, 200, 400, 60})->AddComponent<engine::InputField>();
    plain->SetText("WWWWWWWW");
    secret->SetText("WWWWWWWW");
    // Set after the text, so the masking has to apply to text the field already holds. Both fields
    // hold the same wide letters, which makes the ink of the two comparable.
    secret->contentType = engine::ContentType::Password;
    Frames(1);
    Shot shot = Capture();
    const Rgba field{245, 245, 245};
    int plainInk = shot.CountUnlike({100, 100, 400, 60}, field);
    int secretInk = shot.CountUnlike({100, 200, 400, 60}, field);
    EXPECT_GT(secretInk, 0);
    EXPECT_LT(secretInk * 2, plainInk) << "dots carry far less ink than the letters";
}

TEST_F(RenderTest, ScreenshotNeedsAPresentedFrame) {
    // Has to run before the first Frames() call, while there is no frame to save. Here root is the
    // fixture's directory path; the scene tests hide it behind a local object of the same name.
    EXPECT_FALSE(front->Screenshot((root / "none.png").string()));
    Frames(1);
    EXPECT_TRUE(front->Screenshot((root / "one.png").string()));
    EXPECT_TRUE(std::filesystem::exists(root / "one.png"));
}

TEST_F(RenderTest, LabelsWrapInsideTheirRectOrOverflowAsSet) {
    auto* root = Panel("Panel", nullptr, screen, navy)->gameObject();
    const std::string words = "Deposit through KPay or Wave to the named account";
    auto* wrapped = Label("Wrapped", root, {100, 100, 300, 200}, words);
    wrapped->align = engine::TextAlign::Left;
    auto* overflow = Label("Overflow", root, {100, 400, 300, 60}, words);
    overflow->overflow = engine::TextOverflow::Overflow;
    overflow->align = engine::TextAlign::Left;
    auto* cut = Label("Cut", root, {700, 400, 300, 60}, words);
    cut->overflow = engine::TextOverflow::Truncate;
    // Letters this large can't fit the whole sentence into 300 by 60, so the text has to be cut.
    cut->fontSize = 60;
    auto* mixed = Label("Mixed", root, {700, 100, 400, 200},
                        std::string("\xe2\x9a\xa0\xef\xb8\x8f ") + burmese + " " + burmese + " " + burmese + " 3000");
    // Mixes a symbol, Burmese words and digits in one label, so line breaking and right alignment
    // have to work across scripts.
    mixed->align = engine::TextAlign::Right;
    Frames(1);
    Shot shot = Capture();
    // The area starts at the label's right edge, x = 400, and ends at 680, short of the next label
    // at 700, so a single stray pixel means that the wrapping failed.
    EXPECT_EQ(shot.CountUnlike({400, 100, 280, 200}, navyPx), 0) << "wrapped text stays in its rect";
    EXPECT_GT(shot.CountUnlike({100, 100, 300, 70}, navyPx), 100);
    // Ink in both the top 70 and the bottom 70 of a 200 high rectangle can't come from a single
    // line of text.
    EXPECT_GT(shot.CountUnlike({100, 230, 300, 70}, navyPx), 100) << "several lines";
    EXPECT_GT(shot.CountUnlike({400, 400, 400, 60}, navyPx), 100) << "overflowing text runs on";
    EXPECT_EQ(shot.CountUnlike({700, 340, 300, 60}, navyPx) + shot.CountUnlike({700, 460, 300, 60}, navyPx), 0)
        << "truncated text is cut at its rect";
    EXPECT_GT(shot.CountUnlike({700, 400, 40, 60}, navyPx), 100) << "and shows its first line, from the left";
    EXPECT_GT(shot.CountUnlike({700, 100, 400, 200}, navyPx), 300);
}
