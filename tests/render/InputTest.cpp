/*
 * Pushes made-up SDL events into the queue and checks how the engine's controls, its back key and
 * its pause signal answer them. The helpers go through the same queue as real input, so nothing
 * reacts until events are pumped. The fixture does that ahead of every frame, which is why checks
 * follow Frames() or Tap(), and only the closing test calls PumpEvents itself. Events pushed
 * before one frame are handled in that frame, in the order they were pushed.
 */
#include "RenderFixture.h"

namespace {

// Samples BackPressed() once per Update, so a press still reported in a second frame would be
// counted twice and break the exact counts below.
class BackProbe : public engine::ComponentOf<BackProbe> {
public:
    int backs = 0;
    void Update() override {
        if (gameObject()->engine().input().BackPressed()) ++backs;
    }
};

class InputTest : public RenderTest {
protected:
    // Takes canvas points and maps them through WindowPoint, so the tests hold at whatever size
    // the window has. The result is cut to whole window coordinates.
    void Mouse(Uint32 type, engine::Vec2 canvas) {
        engine::Vec2 p = front->WindowPoint(canvas);
        SDL_Event ev{};
        ev.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.button.clicks = 1;
        ev.button.x = static_cast<int>(p.x);
        ev.button.y = static_cast<int>(p.y);
        SDL_PushEvent(&ev);
    }
    // Press and release reach the engine in the same frame, so a control must cope with both at
    // once. The frame is run here, and callers can check the outcome straight away.
    void Tap(engine::Vec2 canvas) {
        Mouse(SDL_MOUSEBUTTONDOWN, canvas);
        Mouse(SDL_MOUSEBUTTONUP, canvas);
        Frames(1);
    }
    // Sends the press alone, with no release, and runs no frame.
    void Key(SDL_Scancode code, Uint16 mod = 0) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.state = SDL_PRESSED;
        ev.key.keysym.scancode = code;
        ev.key.keysym.sym = SDL_GetKeyFromScancode(code);
        ev.key.keysym.mod = mod;
        SDL_PushEvent(&ev);
    }
    void Typed(const char* text) {
        SDL_Event ev{};
        ev.type = SDL_TEXTINPUT;
        // The event carries its text in a fixed buffer; longer input is cut to fit, with the
        // closing zero kept.
        SDL_strlcpy(ev.text.text, text, sizeof(ev.text.text));
        SDL_PushEvent(&ev);
    }
    void Push(Uint32 type) {
        SDL_Event ev{};
        ev.type = type;
        SDL_PushEvent(&ev);
    }
    engine::InputField* Field(const std::string& name, engine::Rect r) {
        return Place(name, nullptr, r)->AddComponent<engine::InputField>();
    }
};

}  // namespace

TEST_F(InputTest, MouseButtonIsTheTouchAtCanvasPoints) {
    auto* button = Place("Button", nullptr, {500, 300, 200, 100})->AddComponent<engine::Button>();
    int clicks = 0;
    auto counting = button->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Tap({600, 350});
    EXPECT_EQ(clicks, 1);
    // The button spans x 500 to 700, so these land 50 to its left and 5 past its right edge.
    Tap({450, 350});
    Tap({705, 350});
    EXPECT_EQ(clicks, 1) << "presses beside the button";
    // Pressed on the button, released off it: no click.
    Mouse(SDL_MOUSEBUTTONDOWN, {600, 350});
    Mouse(SDL_MOUSEBUTTONUP, {900, 350});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, DeviceBackKeys) {
    auto* probe = eng->CreateObject("Probe")->AddComponent<BackProbe>();
    Frames(1);
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK, SDL_SCANCODE_BACKSPACE}) {
        // Read anew for each key, so every one must add exactly one. Backspace counts here because
        // no field has the focus.
        int before = probe->backs;
        Key(code);
        Frames(1);
        EXPECT_EQ(probe->backs, before + 1) << SDL_GetScancodeName(code);
    }
    Key(SDL_SCANCODE_A);
    Frames(1);
    EXPECT_EQ(probe->backs, 3);
}

TEST_F(InputTest, TypingEditsTheFocusedFieldOnly) {
    auto* probe = eng->CreateObject("Probe")->AddComponent<BackProbe>();
    auto* name = Field("Name", {100, 100, 400, 60});
    auto* amount = Field("Amount", {100, 200, 400, 60});
    amount->contentType = engine::ContentType::IntegerNumber;
    std::vector<std::string> ended;
    auto ending = name->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    Frames(1);
    // No field is focused yet, so this text must go nowhere.
    Typed("ignored");
    Frames(1);
    EXPECT_EQ(name->text(), "");

    Tap({300, 130});
    ASSERT_TRUE(name->Focused());
    // These three events share one frame. Two letters and two three-byte characters make 8 bytes;
    // Backspace takes the last 3 and leaves 5.
    Typed("ab");
    Typed("\xe1\x80\x99\xe1\x80\xba");  // two Myanmar-block characters
    Key(SDL_SCANCODE_BACKSPACE);
    Frames(1);
    EXPECT_EQ(name->text(), "ab\xe1\x80\x99") << "Backspace removes one character, not one byte";
    EXPECT_EQ(probe->backs, 0) << "Backspace in a field is not the back key";

    // Moving to another field ends the first one's editing.
    Tap({300, 230});
    EXPECT_FALSE(name->Focused());
    EXPECT_TRUE(amount->Focused());
    // One entry only: ending the edit reports once, with the final text.
    EXPECT_EQ(ended, std::vector<std::string>{"ab\xe1\x80\x99"});
    // The integer field drops the letter and the point but keeps the leading minus.
    Typed("-1a2.5");
    Frames(1);
    EXPECT_EQ(amount->text(), "-125");
    Key(SDL_SCANCODE_RETURN);
    Frames(1);
    EXPECT_FALSE(amount->Focused());
}

TEST_F(InputTest, OpenDropDownListPicksTheTappedOption) {
    auto* dropdown = Place("Choice", nullptr, {400, 100, 300, 50})->AddComponent<engine::Dropdown>();
    dropdown->options = {"KPay", "Wave", "Other"};
    std::vector<int> changes;
    auto changing = dropdown->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    Frames(1);
    Tap({550, 125});
    ASSERT_TRUE(dropdown->Expanded());
    Frames(1);  // the list is on screen
    // With rows as tall as the box, the third runs from y 250 to 300, which is index 2.
    Tap({550, 275});
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_FALSE(dropdown->Expanded());
    EXPECT_EQ(changes, std::vector<int>{2});
    // A press beside an open list closes it without choosing.
    Tap({550, 125});
    Frames(1);
    Tap({1000, 600});
    EXPECT_FALSE(dropdown->Expanded());
    EXPECT_EQ(dropdown->value(), 2);
}

TEST_F(InputTest, BackgroundAndForegroundPauseTheApp) {
    std::vector<bool> paused;
    auto pausing = eng->applicationPaused.AddListener([&](bool on) { paused.push_back(on); });
    Push(SDL_APP_WILLENTERBACKGROUND);
    // A repeated notice must not be passed on: the list below holds a single true.
    Push(SDL_APP_WILLENTERBACKGROUND);
    Frames(1);
    Push(SDL_APP_DIDENTERFOREGROUND);
    Frames(1);
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, ClosingTheWindowEndsTheLoop) {
    // Called directly because the return value tells the loop whether to go on, and the fixture's
    // own pumping ignores it.
    EXPECT_TRUE(front->PumpEvents(*eng));
    Push(SDL_QUIT);
    EXPECT_FALSE(front->PumpEvents(*eng));
}
