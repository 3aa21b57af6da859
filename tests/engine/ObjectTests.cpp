/*
 * Checks how objects and components live inside the engine: the order of their callbacks, scene
 * loads, copies of templates, pointer clicks, saved switches and scaled rectangles. Small
 * components record or hold just what a test needs. Callbacks come either from direct calls such
 * as SetActive or from Frames, so the place of each Frames call decides what has happened by the
 * next check. Anything a component writes to must outlive the engine or be detached first.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "engine/SettingsStore.h"
#include "engine/Ui.h"

using namespace engine;

using support::EngineTest;

namespace {

// Appends each callback to a trace shared by several components, with the id telling them apart.
// While no trace is set, callbacks go unrecorded.
struct Lifecycle : ComponentOf<Lifecycle> {
    std::vector<std::string>* trace = nullptr;
    std::string id;
    void Note(const char* what) {
        if (trace) trace->push_back(id + ":" + what);
    }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// The static pointer outlives each engine, so it has to be null again when a test ends or the next
// test would start with a stale instance.
struct Single : ComponentOf<Single> {
    static Single* instance;
    void Awake() override { ClaimSingleInstance(instance, this); }
    // A second copy also runs this when it goes, and the pointer must then stay on the first one.
    void OnDestroy() override { ReleaseSingleInstance(instance, this); }
};
Single* Single::instance = nullptr;

struct Holder : ComponentOf<Holder> {
    GameObject* label = nullptr;
    // A copied component still points at the template's label. The map gives the object that took
    // its place in the copy.
    void OnCloned(const CloneMap& map) override { label = map.Map(label); }
};

}  // namespace

TEST_F(EngineTest, LifecycleOrderAndDeferredDestroy) {
    std::vector<std::string> trace;
    GameObject* o = eng->CreateObject("O");
    auto* c = o->AddComponent<Lifecycle>();
    c->trace = &trace;
    c->id = "c";
    // Outside a scene build, the component wakes when added; trace was wired after that.
    trace.clear();
    // The first frame runs start and then update. Hiding and showing the object afterwards brings
    // no second start.
    Frames(1);
    o->SetActive(false);
    o->SetActive(true);
    // No frame runs between this call and the checks, so disable and destroy are called at once
    // and Find already misses the object.
    eng->Destroy(o);
    EXPECT_EQ(trace, (std::vector<std::string>{"c:start", "c:update", "c:disable", "c:enable", "c:disable", "c:destroy"}));
    EXPECT_EQ(eng->Find("O"), nullptr);
}

TEST_F(EngineTest, SceneBuildWiresBeforeAwakeAndHiddenObjectsWaitForShow) {
    std::vector<std::string> trace;
    // During a build, waking is held back until the builder returns, so fields set after
    // AddComponent are in place by then. That is why a:awake is recorded here, unlike in the test
    // above.
    eng->RegisterScene("S", [&](Engine& e) {
        GameObject* shown = e.CreateObject("Shown");
        auto* a = shown->AddComponent<Lifecycle>();
        a->trace = &trace;
        a->id = "a";
        GameObject* hidden = e.CreateObject("Hidden");
        // Hidden before the component is added, so b gets neither awake nor enable until the
        // object is shown.
        hidden->SetActive(false);
        auto* b = hidden->AddComponent<Lifecycle>();
        b->trace = &trace;
        b->id = "b";
    });
    std::vector<std::string> loaded;
    auto subscription = eng->sceneLoaded.AddListener([&](const std::string& n) { loaded.push_back(n); });
    eng->LoadScene("S");
    EXPECT_EQ(trace, (std::vector<std::string>{"a:awake", "a:enable"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"S"}));
    // Find reaches hidden objects too.
    ASSERT_NE(eng->Find("Hidden"), nullptr);
    eng->Find("Hidden")->SetActive(true);
    EXPECT_EQ(trace.back(), "b:enable");
    eng.reset();  // before the trace goes
}

TEST_F(EngineTest, SingleInstanceSurvivesSceneLoadsAndSecondCopyDestroysItself) {
    eng->RegisterScene("Menu", [](Engine& e) {
        e.CreateObject("Manager")->AddComponent<Single>();
        e.CreateObject("Screen");
    });
    eng->RegisterScene("Other", [](Engine& e) { e.CreateObject("OtherScreen"); });
    eng->LoadScene("Menu");
    Single* first = Single::instance;
    ASSERT_NE(first, nullptr);
    // An ordinary object such as Screen goes with its scene, while the one that claimed the
    // instance is carried over.
    eng->LoadScene("Other");
    EXPECT_EQ(Single::instance, first);
    EXPECT_EQ(eng->Find("Screen"), nullptr);
    // Builds a second Manager, which finds the instance taken and removes itself. After a frame a
    // single component is left, and it is still the first.
    eng->LoadScene("Menu");
    Frames(1);
    EXPECT_EQ(Single::instance, first);
    EXPECT_EQ(eng->FindComponents<Single>().size(), 1u);
    eng.reset();
    EXPECT_EQ(Single::instance, nullptr);
}

// The call comes from a component of the very scene being replaced. Swapping at once would destroy
// that object while its Update is still running.
TEST_F(EngineTest, SceneLoadInsideFrameHappensAtItsEnd) {
    struct Loader : ComponentOf<Loader> {
        void Update() override { gameObject()->engine().LoadScene("B"); }
    };
    eng->RegisterScene("A", [](Engine& e) { e.CreateObject("a")->AddComponent<Loader>(); });
    eng->RegisterScene("B", [](Engine& e) { e.CreateObject("b"); });
    eng->LoadScene("A");
    Frames(1);
    EXPECT_EQ(eng->ActiveScene(), "B");
    EXPECT_NE(eng->Find("b"), nullptr);
    EXPECT_EQ(eng->Find("a"), nullptr);
}

TEST_F(EngineTest, TemplateCopyIsDeepAndRemapsReferences) {
    GameObject* tmpl = eng->CreateObject("Row");
    tmpl->tag = "row";
    GameObject* label = tmpl->AddChild("Label");
    label->AddComponent<Text>()->text = "template";
    // The reference points inside the template, which is the case that needs remapping.
    tmpl->AddComponent<Holder>()->label = label;
    tmpl->SetActive(false);
    GameObject* list = eng->CreateObject("List");
    GameObject* copy = eng->Instantiate(*tmpl, list);
    copy->SetActive(true);
    ASSERT_EQ(list->children().size(), 1u);
    GameObject* copiedLabel = copy->FindDescendant("Label");
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_NE(copiedLabel, label);
    EXPECT_EQ(copy->GetComponent<Holder>()->label, copiedLabel);
    copiedLabel->GetComponent<Text>()->text = "copy";
    EXPECT_EQ(label->GetComponent<Text>()->text, "template");
    // The tag is copied too, and the search counts hidden objects: the template is one of the two.
    EXPECT_EQ(eng->FindAllWithTag("row").size(), 2u);
}

TEST_F(EngineTest, ClickReachesTopmostShownButtonUnderPointer) {
    int below = 0, above = 0;
    GameObject* a = eng->CreateObject("Below");
    a->rect.size = {200, 200};
    auto belowClicks = a->AddComponent<Button>()->onClick.AddListener([&] { ++below; });
    GameObject* b = eng->CreateObject("Above");
    b->rect.size = {200, 200};
    auto aboveClicks = b->AddComponent<Button>()->onClick.AddListener([&] { ++above; });
    // The centre of the 1280 x 720 canvas. Both buttons are centred there and span 540 to 740
    // across, so only the drawing order decides, and the one created later lies on top.
    Vec2 center{640, 360};
    // Press and release are queued together and make one click within a single frame.
    eng->input().QueuePointerDown(center);
    eng->input().QueuePointerUp(center);
    Frames(1);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // Once hidden, the upper button no longer takes the pointer, and the same click reaches the
    // one below.
    b->SetActive(false);
    eng->input().QueuePointerDown(center);
    eng->input().QueuePointerUp(center);
    Frames(1);
    EXPECT_EQ(below, 1);
}

TEST_F(EngineTest, ToggleSwitchRestoresStateWithoutRaisingEvents) {
    // Stored before the scene is built, because the switch reads its state as it wakes.
    eng->settings().SetInt("musicSwitch", 1);
    int ons = 0, offs = 0;
    ToggleSwitch* t = nullptr;
    eng->RegisterScene("S", [&](Engine& e) {
        t = e.CreateObject("Switch")->AddComponent<ToggleSwitch>();
        t->settingsKey = "musicSwitch";
        // The listeners are attached during the build, before the switch wakes, so an event raised
        // while restoring would be counted.
        t->Keep(t->onToggleOn.AddListener([&] { ++ons; }));
        t->Keep(t->onToggleOff.AddListener([&] { ++offs; }));
    });
    eng->LoadScene("S");
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(ons + offs, 0);
    t->Toggle();
    EXPECT_EQ(offs, 1);
    // The default of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(eng->settings().GetInt("musicSwitch", 7), 0);
}

TEST_F(EngineTest, ParentScaleCarriesOverToChildrenAboutThePivot) {
    GameObject* panel = eng->CreateObject("Panel");  // centred 400 x 200 on the 1280 x 720 canvas
    panel->rect.size = {400, 200};
    GameObject* child = panel->AddChild("Child");
    child->rect.anchorMin = child->rect.anchorMax = {0, 0};  // top-left corner of the panel
    child->rect.pivot = {0, 0};
    child->rect.size = {100, 50};
    // The panel's left edge is 640 - 200 = 440 and its top edge 360 - 100 = 260. The child's
    // corner is pinned there.
    Rect before = child->WorldRect();
    EXPECT_FLOAT_EQ(before.x, 440);
    EXPECT_FLOAT_EQ(before.y, 260);
    panel->rect.SetUniformScale(0.5f);
    // At half scale the panel is 200 x 100, so its corner moves to 640 - 100 = 540 and 360 - 50 =
    // 310.
    Rect after = child->WorldRect();
    EXPECT_FLOAT_EQ(after.x, 540);  // the panel shrinks towards its centre, the child with it
    EXPECT_FLOAT_EQ(after.y, 310);
    EXPECT_FLOAT_EQ(after.w, 50);
    EXPECT_FLOAT_EQ(after.h, 25);
    EXPECT_FLOAT_EQ(child->WorldScale().x, 0.5f);
}
