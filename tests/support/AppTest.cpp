#include "support/AppTest.h"

#include "app/lobby/APIManager.h"
#include "app/reels/SlotMachineController.h"
#include "app/shell/AppManager.h"
#include "app/shell/GlobalValueManager.h"
#include "app/slot/WebSocketManager.h"
#include "automation/RefResolver.h"
#include "automation/TouchReach.h"
#include "engine/Ui.h"
#include "scenes/Scenes.h"
#include "support/ProcessState.h"

namespace support {
namespace {

// The single instances the design names and the values shared by the screens, as a new
// process starts with them.
const bool appStateReset = [] {
    OnProcessReset([] {
        APIManager::Token.clear();
        APIManager::Instance = nullptr;
        AppManager::instance = nullptr;
        WebSocketManager::Instance = nullptr;
        SlotMachineController::Instance = nullptr;
        GlobalValueManager::apiUrl.clear();
        GlobalValueManager::product_id.clear();
        GlobalValueManager::gameType.clear();
    });
    return true;
}();

}  // namespace

void AppTest::TearDown() {
    eng.reset();
    svc.reset();
    EngineTest::TearDown();
}

void AppTest::StartServices() {
    services::ServicesOptions options;
    options.dataDir = (root / "services").string();
    options.devControls = true;
    options.quiet = true;
    svc = std::make_unique<services::CasinoServices>(options);
    ASSERT_TRUE(svc->Start());
    // Clock time may run ahead of wall time, but not so far that a loaded machine's loopback
    // answer arrives after the spin's 7 s watchdog.
    pace = std::chrono::microseconds(2000);
}

engine::Engine& AppTest::StartClient(const std::string& backendUrl) {
    (void)appStateReset;
    // A new process starts without a token in memory.
    APIManager::Token.clear();
    GlobalValueManager::apiUrl = !backendUrl.empty() ? backendUrl : svc ? svc->BackendUrl() : "";
    StartEngine();
    if (svc) Config().gameServerUrl = svc->GameServerUrl();
    scenes::RegisterAll(*eng);
    return *eng;
}

engine::Engine& AppTest::StartApp(const std::string& backendUrl) {
    StartClient(backendUrl);
    eng->LoadScene("MainMenu");
    return *eng;
}

engine::GameObject* AppTest::Ref(const std::string& ref) const { return automation::Resolve(*eng, ref); }

bool AppTest::Shown(const std::string& ref) const {
    engine::GameObject* o = Ref(ref);
    return o && o->activeInHierarchy();
}

std::string AppTest::TextOf(const std::string& ref) const {
    engine::GameObject* o = Ref(ref);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
}

::testing::AssertionResult AppTest::Reach(const std::string& ref, engine::Vec2& at) const {
    engine::GameObject* target = Ref(ref);
    if (!target) return ::testing::AssertionFailure() << ref << " not found";
    if (!target->activeInHierarchy()) return ::testing::AssertionFailure() << ref << " is hidden";
    automation::TouchReach reach = automation::TouchReach::Of(*eng, *target);
    at = reach.at;
    switch (reach.kind) {
        case automation::TouchReach::Kind::Reached: return ::testing::AssertionSuccess();
        case automation::TouchReach::Kind::OffScreen: return ::testing::AssertionFailure() << ref << " is off screen";
        case automation::TouchReach::Kind::Untouchable:
            return ::testing::AssertionFailure() << ref << " takes no touch at its centre";
        case automation::TouchReach::Kind::Covered:
            return ::testing::AssertionFailure() << ref << " is covered by " << reach.coveredBy;
    }
    return ::testing::AssertionFailure() << ref;
}

bool AppTest::Reachable(const std::string& ref) const {
    engine::Vec2 at;
    return static_cast<bool>(Reach(ref, at));
}

std::string AppTest::CoveredBy(const std::string& ref) const {
    engine::GameObject* o = Ref(ref);
    if (!o || !o->activeInHierarchy()) return "<not shown>";
    automation::TouchReach reach = automation::TouchReach::Of(*eng, *o);
    if (reach.kind == automation::TouchReach::Kind::Reached) return "";
    return reach.coveredBy.empty() ? "<out of reach>" : reach.coveredBy;
}

::testing::AssertionResult AppTest::Tap(const std::string& ref) {
    engine::Vec2 at;
    auto reached = Reach(ref, at);
    if (reached) {
        eng->input().QueuePointerDown(at);
        eng->input().QueuePointerUp(at);
    }
    return reached;
}

::testing::AssertionResult AppTest::Press(const std::string& ref) {
    engine::Vec2 at;
    auto reached = Reach(ref, at);
    if (reached) eng->input().QueuePointerDown(at);
    return reached;
}

::testing::AssertionResult AppTest::Release(const std::string& ref) {
    engine::Vec2 at;
    auto reached = Reach(ref, at);
    if (reached) eng->input().QueuePointerUp(at);
    return reached;
}

}  // namespace support
