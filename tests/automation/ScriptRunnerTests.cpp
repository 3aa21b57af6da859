/*
 * Runs small command scripts frame by frame against a scene built in code and checks how each run
 * ends, what it logs and what it did to the scene. References are tested first on their own, since
 * every command that names an object depends on them. The other engine tests turn text into a
 * runner, step it once before each frame and compare the final status, the captured log or the tap
 * count. Parse errors are tested without an engine, because a bad line is refused before anything
 * runs.
 */
#include <gtest/gtest.h>

#include "automation/RefResolver.h"
#include "automation/ScriptRunner.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "scenes/SceneKit.h"
#include "support/EngineTest.h"

using automation::ScriptRunner;

namespace {

// The scene gives each kind of reference something to find: wired ids on Panel, Label and Field,
// and an operation bound to Open. Label is the only child of Panel, which the index and child list
// checks rely on.
class RunnerTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The button is known only by its bound operation, Shop.SetAmount(3000), and running that
        // operation does nothing but count a tap.
        eng->RegisterScene("S", [this](engine::Engine& e) {
            auto* canvas = scenes::Root(e, "Canvas");
            auto* panel = scenes::Node(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 300});
            scenes::Wire(panel, "Shop.Panel");
            auto* label = scenes::Node(panel, "Label", {0.5f, 0.5f}, {0, 0}, {200, 50});
            scenes::AddText(label, "ready");
            scenes::Wire(label, "Shop.Title");
            auto* open = scenes::Node(canvas, "Open", {0.1f, 0.1f}, {0, 0}, {100, 50});
            scenes::Bind(scenes::AddButton(open, ""), "Shop.SetAmount(3000)", [this] { ++taps; });
            auto* field = scenes::Node(canvas, "Field", {0.5f, 0.9f}, {0, 0}, {300, 50});
            field->AddComponent<engine::InputField>();
            scenes::Wire(field, "Shop.Name");
        });
        eng->LoadScene("S");
    }
    // Runs a script to its end like the headless loop does, a step before each frame; returns
    // the final status.
    ScriptRunner::Status Run(const std::string& text, int maxFrames = 2000) {
        std::string error;
        auto runner = ScriptRunner::FromText(text, error);
        EXPECT_TRUE(runner) << error;
        // The expectation above has already failed the test here, so a script that does not parse
        // cannot pass for one that was expected to fail while running.
        if (!runner) return ScriptRunner::Status::Failed;
        auto status = ScriptRunner::Status::Running;
        // The last status is kept outside the condition. When the frame budget runs out it is
        // still Running, which matches neither Finished nor Failed, so a stuck script fails its
        // test.
        Until([&] { return (status = runner->Step(*eng)) != ScriptRunner::Status::Running; }, maxFrames * kFrame);
        return status;
    }
    int taps = 0;
};

}  // namespace

TEST_F(RunnerTest, ReferencesResolveByIdChildNameAndOperation) {
    struct Case {
        const char* ref;
        const char* expectName;
    };
    // Canvas/Label finds a grandchild, as Panel lies between the two. The name in brackets in
    // Shop[Canvas].Title limits the id Shop.Title to objects under Canvas.
    for (const Case& c : {Case{"Shop.Panel", "Panel"}, Case{"Shop.Panel#0", "Label"}, Case{"Canvas/Label", "Label"},
                          Case{"Shop.SetAmount(3000)", "Open"}, Case{"Panel", "Panel"}, Case{"Shop[Canvas].Title", "Label"}}) {
        auto* o = automation::Resolve(*eng, c.ref);
        ASSERT_NE(o, nullptr) << c.ref;
        EXPECT_EQ(o->name, c.expectName) << c.ref;
    }
    // Panel has one child, so #0 is its whole range. An index past the end gives null, just as an
    // unknown id does.
    EXPECT_EQ(automation::Resolve(*eng, "Shop.Panel#5"), nullptr);
    EXPECT_EQ(automation::Resolve(*eng, "Nope.Nothing"), nullptr);
}

TEST_F(RunnerTest, CommandsDriveAndCheckTheScene) {
    // The dump command writes to standard output, not to the log, so the output is captured for
    // the length of the run and taken back before the checks.
    testing::internal::CaptureStdout();
    // The typed text runs to the end of its line, spaces included: Ma Ma Aye must come back from
    // the field as one value.
    auto status = Run(
        "# a comment\n"
        "tap Shop.SetAmount(3000)\n"
        "type Shop.Name Ma Ma Aye\n"
        "expect-text Shop.Name Ma Ma Aye\n"
        "expect-text Shop.Title ready\n"
        "dump Shop.Panel\n"
        "wait 0.5\n"
        "expect-shown Shop.Panel\n");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, ScriptRunner::Status::Finished);
    EXPECT_EQ(taps, 1);
    EXPECT_NE(out.find("DUMP {\"id\":\"Shop.Panel\",\"shown\":true"), std::string::npos) << out;
    EXPECT_NE(out.find("\"children\":[\"Label\"]"), std::string::npos) << out;
}

TEST_F(RunnerTest, WaitsEndWhenTheirConditionHoldsOrFailWithTheLine) {
    engine::LogCapture log;
    eng->Find("Panel")->SetActive(false);
    EXPECT_EQ(Run("wait-until Shop.Panel hidden 1\nwait-until Shop.Panel shown 0.5\n"), ScriptRunner::Status::Failed);
    EXPECT_TRUE(log.Contains("script line 2: wait-until failed")) << log.All();

    // Writes its line once, on the 20th update, so the runner is already waiting when it comes.
    // The counter passes 20 afterwards and the line is not repeated.
    struct LateLogger : engine::ComponentOf<LateLogger> {
        int frames = 0;
        void Update() override {
            if (++frames == 20) engine::Log::Info("payment accepted 42");
        }
    };
    eng->CreateObject("Logger")->AddComponent<LateLogger>();
    // The last word is the time limit and the words before it are the text to look for. Part of a
    // line is enough: the logged line goes on with 42.
    EXPECT_EQ(Run("wait-log payment accepted 1\n"), ScriptRunner::Status::Finished);
    EXPECT_EQ(Run("wait-log payment accepted 0.5\n"), ScriptRunner::Status::Failed);  // a new runner, no new line
}

TEST_F(RunnerTest, FailedChecksAndUnknownReferencesNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c : {Case{"expect-text Shop.Title other\n", "script line 1: expect-text failed"},
                          Case{"\n\ntap Nope.Nothing\n", "script line 3: tap failed: no object answers to Nope.Nothing"},
                          Case{"expect-hidden Shop.Panel\n", "script line 1: expect-hidden failed"}}) {
        // A capture for each case keeps a message from an earlier script from satisfying this one.
        engine::LogCapture log;
        EXPECT_EQ(Run(c.script), ScriptRunner::Status::Failed) << c.script;
        EXPECT_TRUE(log.Contains(c.message)) << log.All();
    }
}

TEST(ScriptParse, UnreadableLinesAreRefusedWithTheirNumber) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c : {Case{"wait 1\nfly away\n", "script line 2: unknown command 'fly'"},
                          Case{"wait soon\n", "script line 1: cannot parse"},
                          Case{"wait-until X visible\n", "script line 1: cannot parse"},
                          Case{"# c\ntap\n", "script line 2: wrong arguments for 'tap'"},
                          Case{"select D x\n", "script line 1: cannot parse"}}) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::FromText(c.script, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(RunnerTest, TapPressAndReleaseReachOnlyWhatAFingerReaches) {
    // A sheet over the whole screen, drawn after the canvas, takes every touch while shown.
    auto* sheet = scenes::Root(*eng, "Sheet");
    scenes::AddImage(sheet, "", {0, 0, 0, 0.5f}, true);
    scenes::Wire(sheet, "Shop.Sheet");
    {
        engine::LogCapture log;
        EXPECT_EQ(Run("wait 0.1\ntap Shop.SetAmount(3000)\n"), ScriptRunner::Status::Failed);
        EXPECT_TRUE(log.Contains("script line 2: tap failed: Shop.SetAmount(3000) is covered by Shop.Sheet")) << log.All();
        EXPECT_EQ(Run("press Shop.SetAmount(3000)\n"), ScriptRunner::Status::Failed);
        EXPECT_EQ(Run("release Shop.SetAmount(3000)\n"), ScriptRunner::Status::Failed);
        EXPECT_EQ(Run("expect-covered Shop.SetAmount(3000) Shop.Sheet\n"), ScriptRunner::Status::Finished) << log.All();
        EXPECT_EQ(taps, 0);
    }
    sheet->SetActive(false);
    {
        engine::LogCapture log;
        // The release comes 0.2 s after the press, so the button is held over several frames and
        // must still count as one tap.
        EXPECT_EQ(Run("tap Shop.SetAmount(3000)\npress Shop.SetAmount(3000)\nwait 0.2\nrelease Shop.SetAmount(3000)\n"),
                  ScriptRunner::Status::Finished)
            << log.All();
        EXPECT_EQ(taps, 2);  // the tap, then the press held and released on the button
        EXPECT_EQ(Run("expect-covered Shop.SetAmount(3000) Shop.Sheet\n"), ScriptRunner::Status::Failed);
        EXPECT_TRUE(log.Contains("expect-covered failed: Shop.SetAmount(3000) is not covered")) << log.All();
    }
    // A plain label on a plain panel is its own to touch; a button moved off screen is not.
    EXPECT_EQ(Run("tap Shop.Title\n"), ScriptRunner::Status::Finished);
    // The button is 100 wide, so moving it 2000 to the left takes all of it out of view, while it
    // stays active and can still be resolved.
    eng->Find("Open")->rect.position = {-2000, 0};
    engine::LogCapture log;
    EXPECT_EQ(Run("tap Shop.SetAmount(3000)\n"), ScriptRunner::Status::Failed);
    EXPECT_TRUE(log.Contains("Shop.SetAmount(3000) is off screen")) << log.All();
    EXPECT_EQ(taps, 2);
}

TEST_F(RunnerTest, IdleTimeLetsTheWindowSleepOnlyThroughWaits) {
    struct Case {
        const char* script;
        double want;  // after one step and one frame
    };
    const double frame = 1.0 / 60;
    // After one step and one frame of 1/60 s, a wait of 2 s has about 1.983 s left. A log wait
    // gives 0, and so does a script whose first step was spent on the tap.
    const Case cases[] = {
        {"wait 2\n", 2 - frame},
        {"wait-until Shop.Title hidden 3\n", 3 - frame},
        {"wait-log never written 3\n", 0},
        {"tap Shop.SetAmount(3000)\nwait 5\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        auto runner = ScriptRunner::FromText(c.script, error);
        ASSERT_TRUE(runner) << error;
        // Before the first step no wait has begun, so even a script that opens with a wait must
        // not let the window sleep.
        EXPECT_EQ(runner->IdleTime(*eng), 0) << "not started";
        runner->Step(*eng);
        Frames(1, frame);
        EXPECT_NEAR(runner->IdleTime(*eng), c.want, 1e-6);
    }
}
