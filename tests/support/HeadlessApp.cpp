/*
 * Runs the client against local services and lets a test look at and touch its objects by
 * reference. StartServices comes before StartClient or StartApp when the client is to use the
 * local addresses, since those are read from svc while the client starts. Queries and touches need
 * a started engine; they resolve the reference anew on each call, and touches pass through Reach,
 * which gives either a point for the input queue or the reason there is none.
 */
#include "support/HeadlessApp.h"

#include "app/lobby/APIManager.h"
#include "app/reels/SlotMachineController.h"
#include "app/shell/AppManager.h"
#include "app/shell/GlobalValueManager.h"
#include "app/slot/WebSocketManager.h"
#include "automation/RefResolver.h"
#include "automation/TouchReach.h"
#include "engine/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/Scenes.h"
#include "support/ProcessState.h"

namespace support {
namespace {

// The single instances the design names, as a new process starts with them.
const bool appStateReset = [] {
    // Registered once, while this file's statics are initialised; the callback clears pointers
    // that would otherwise carry over from one test's engine to the next.
    OnProcessReset([] {
        APIManager::Instance = nullptr;
        AppManager::instance = nullptr;
        WebSocketManager::Instance = nullptr;
        SlotMachineController::Instance = nullptr;
    });
    return true;
}();

}  // namespace

std::unique_ptr<services::CasinoServices> StartLocalServices(const std::filesystem::path& dataDir, LocalServices how) {
    services::ServicesOptions options;
    options.dataDir = dataDir.string();
    options.devControls = how.devControls;
    options.secretPerDataDir = how.secretPerDataDir;
    options.game = how.game;
    options.quiet = true;
    auto services = std::make_unique<services::CasinoServices>(options);
    // On failure the half-started object is destroyed on return, and the caller sees only null.
    if (!services->Start()) return nullptr;
    return services;
}

HeadlessApp::HeadlessApp(const std::string& name, HeadlessOptions options) : HeadlessEngine(name, options) {
    (void)appStateReset;
}

// The qualified name states which Close runs: a virtual call in a destructor doesn't reach a
// derived class's override. After an explicit Close both pointers are already null, and resetting
// them again does nothing.
HeadlessApp::~HeadlessApp() { HeadlessApp::Close(); }

void HeadlessApp::Close() {
    // The engine goes first because its client may still be talking to the services, and the
    // services go before the base removes the directory that holds their data.
    eng.reset();
    svc.reset();
    HeadlessEngine::Close();
}

bool HeadlessApp::StartServices(LocalServices how) {
    svc = StartLocalServices(root / "services", how);
    if (!svc) return false;
    // Clock time may run ahead of wall time, but not so far that a loaded machine's loopback
    // answer arrives after the spin's 7 s watchdog.
    pace = std::chrono::microseconds(2000);
    return true;
}

engine::Engine& HeadlessApp::StartClient(const std::string& backendUrl) {
    return StartClient(backendUrl, platform::MakeHeadlessPlatform());
}

engine::Engine& HeadlessApp::StartClient(const std::string& backendUrl, engine::Platform platform) {
    StartEngine(std::move(platform));
    // A given address wins, then the local backend, then an empty string. The game server address
    // below doesn't follow this choice: it comes from the local services whenever they run.
    eng->Get<GlobalValueManager>().apiUrl = !backendUrl.empty() ? backendUrl : svc ? svc->BackendUrl() : "";
    if (svc) Config().gameServerUrl = svc->GameServerUrl();
    scenes::RegisterAll(*eng);
    return *eng;
}

engine::Engine& HeadlessApp::StartApp(const std::string& backendUrl) {
    StartClient(backendUrl);
    eng->LoadScene("MainMenu");
    return *eng;
}

engine::GameObject* HeadlessApp::Ref(const std::string& ref) const { return automation::Resolve(*eng, ref); }

bool HeadlessApp::Shown(const std::string& ref) const {
    engine::GameObject* o = Ref(ref);
    return o && o->activeInHierarchy();
}

std::string HeadlessApp::TextOf(const std::string& ref) const {
    engine::GameObject* o = Ref(ref);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
}

HeadlessApp::Touch HeadlessApp::Reach(const std::string& ref, engine::Vec2& at) const {
    engine::GameObject* target = Ref(ref);
    if (!target) return {ref + " not found"};
    if (!target->activeInHierarchy()) return {ref + " is hidden"};
    automation::TouchReach reach = automation::TouchReach::Of(*eng, *target);
    // Set for unreachable targets too, so callers use the point only when the returned Touch is
    // true.
    at = reach.at;
    switch (reach.kind) {
        // An empty reason is what makes a Touch true.
        case automation::TouchReach::Kind::Reached: return {};
        case automation::TouchReach::Kind::OffScreen: return {ref + " is off screen"};
        case automation::TouchReach::Kind::Untouchable: return {ref + " takes no touch at its centre"};
        case automation::TouchReach::Kind::Covered: return {ref + " is covered by " + reach.coveredBy};
    }
    // Reached only for a kind the switch doesn't name; the reference itself then serves as the
    // reason, so the result still reads as a failure.
    return {ref};
}

bool HeadlessApp::Reachable(const std::string& ref) const {
    engine::Vec2 at;
    return static_cast<bool>(Reach(ref, at));
}

std::string HeadlessApp::CoveredBy(const std::string& ref) const {
    engine::GameObject* o = Ref(ref);
    if (!o || !o->activeInHierarchy()) return "<not shown>";
    automation::TouchReach reach = automation::TouchReach::Of(*eng, *o);
    if (reach.kind == automation::TouchReach::Kind::Reached) return "";
    // Off-screen and untouchable targets may have no covering object to name, and an empty string
    // here would read as reached.
    return reach.coveredBy.empty() ? "<out of reach>" : reach.coveredBy;
}

HeadlessApp::Touch HeadlessApp::Tap(const std::string& ref) {
    engine::Vec2 at;
    Touch reached = Reach(ref, at);
    if (reached) {
        eng->input().QueuePointerDown(at);
        eng->input().QueuePointerUp(at);
    }
    return reached;
}

HeadlessApp::Touch HeadlessApp::Press(const std::string& ref) {
    engine::Vec2 at;
    Touch reached = Reach(ref, at);
    if (reached) eng->input().QueuePointerDown(at);
    return reached;
}

HeadlessApp::Touch HeadlessApp::Release(const std::string& ref) {
    engine::Vec2 at;
    // Reachability is judged again at the time of release, not remembered from Press: an object
    // that moved gets the up at its present point, and one that has since been hidden or covered
    // gets none.
    Touch reached = Reach(ref, at);
    if (reached) eng->input().QueuePointerUp(at);
    return reached;
}

}  // namespace support
