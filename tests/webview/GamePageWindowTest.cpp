// An outside game's page that cannot be shown, with the real casino-webview helper in a
// window: a refused connection, an HTTP error, a server that never answers, and a web process
// that dies under a loaded page each end on the game's failure message over the lobby (with
// Retry and Close), never on a blank view; a missing helper program says so too. Screenshots
// of the loading screen and the message go to CASINO_RENDER_SHOTS when it is set.
#include <SDL.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "PrivateDisplay.h"
#include "account/ScriptedBackend.h"
#include "app/lobby/APIManager.h"
#include "app/shell/AppConfig.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/webview/DesktopWebView.h"
#include "support/AppTest.h"

namespace {

// Runs the client in a real SDL window, launches game addresses that a scripted backend hands
// back, and watches the log, the failure panel and the state of the web view. A window test sets
// the backend's answers, calls Launch, and lets RunUntil pump events, step a frame and present it
// until a condition holds. The helper runs as a process of its own, so the waits go by the steady
// clock and not by a count of frames. The last test needs neither window nor backend and builds
// the web view by itself.
const std::string kLaunch = "/api/v1/user/operators/launch-game";

// An empty component that gives the launch routine an object to run on.
struct TileRoutines : engine::ComponentOf<TileRoutines> {};

// A loopback port that takes connections and never answers them: the kernel completes the
// handshake for the backlog, nobody reads.
struct SilentPort {
    // The port in the zeroed address is 0, so bind picks a free one and getsockname reads back
    // which it was.
    SilentPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 16);
        socklen_t n = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    // The socket has to stay open as long as silence is wanted: once it is closed, new connections
    // are refused instead.
    ~SilentPort() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

// A loopback port nobody listens on.
int RefusedPort() {
    // Binding finds a port that is free, and closing gives it back. Connections are then refused
    // as long as no other process takes the port in between.
    SilentPort taken;
    int port = taken.port;
    return port;  // closed again when `taken` goes
}

// The WebKit web processes started below this process (the helper's children).
std::vector<int> WebProcessesBelowUs() {
    // The whole process table is read before any ancestry is followed, because a parent can be
    // listed after its child.
    std::map<int, int> parent;
    std::map<int, std::string> name;
    DIR* proc = ::opendir("/proc");
    while (dirent* e = proc ? ::readdir(proc) : nullptr) {
        int pid = std::atoi(e->d_name);
        // Entries that are not processes, such as "self", give 0 from atoi and are skipped.
        if (pid <= 0) continue;
        std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
        std::string line;
        // A process can end between the listing and this read; it is then left out.
        if (!std::getline(stat, line)) continue;
        // The name stands in brackets and may itself hold spaces or brackets, so it runs from the
        // first '(' to the last ')'. In "42 (my (app)) S 7" the name is "my (app)", and reading on
        // from two characters past the last ')' gives state S and parent 7.
        auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        name[pid] = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 2));
        std::string state;
        int ppid = 0;
        rest >> state >> ppid;
        parent[pid] = ppid;
    }
    if (proc) ::closedir(proc);
    std::vector<int> out;
    for (auto& [pid, comm] : name) {
        // Linux keeps at most 15 characters of a process name here, so WebKitWebProcess appears
        // without its last letter.
        if (comm.rfind("WebKitWebProces", 0) != 0) continue;
        // Climbs through the parents, since the web process need not be a direct child. A pid that
        // was not read gives parent 0, which ends the climb.
        for (int up = parent[pid]; up > 1; up = parent[up])
            if (up == ::getpid()) {
                out.push_back(pid);
                break;
            }
    }
    return out;
}

class GamePageWindow : public support::AppTest {
protected:
    void SetUp() override {
        // The final 0 keeps a sound driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Comes before the front end, because SDL looks at DISPLAY when it opens the window.
        display = std::make_unique<PrivateDisplay>();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display for a window (and no Xvfb)";
        backend.Set(kRegister, {200, Envelope(R"({"token":"tok-Window-1"})")});
        backend.Set(kProfile, {200, Envelope(ProfileData("100"))});
        backend.Set("/play/ok", {200, "<html><body style='background:#1b5e20'>game</body></html>", "text/html"});
        backend.Set("/play/broken", {502, "<html><body>Bad gateway</body></html>", "text/html"});
        std::string error;
        front = platform::SdlFrontEnd::Create(&error);
        if (!front) GTEST_SKIP() << "no window: " << error;
        StartClient(backend.BaseUrl(), front->MakePlatform());
        // Keeps the silent server's case short. The "no answer within 3 s" expected below comes
        // from this value, so the two change together.
        Config().gamePageTimeoutSeconds = 3;
        eng->assets().Load(std::string(CASINO_BIN_DIR) + "/../assets");
        eng->settings().SetString("Language", "0");
        eng->LoadScene("MainMenu");
        ASSERT_TRUE(RunUntil([&] { return Shown("Login.MainMenuScreen"); })) << log.All();
    }
    void TearDown() override {
        // The order matters: the engine ends while its window still exists, and the window while
        // its display does.
        AppTest::TearDown();
        front.reset();
        display.reset();
    }
    // The condition is tested after a frame, so at least one frame runs even if it already holds.
    // False means that the time ran out or that PumpEvents ended the loop.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        double dt = 1.0 / 60;
        while (std::chrono::steady_clock::now() < until) {
            if (!front->PumpEvents(*eng)) return false;
            eng->Frame(dt);
            front->Present(*eng);
            if (done()) return true;
            dt = front->WaitNextFrame(*eng);
        }
        return false;
    }
    void Launch(const std::string& address) {
        // The launch answer is the address as a JSON string, so the quotes are added here and the
        // address must need no escaping.
        backend.Set(kLaunch, {200, Envelope("\"" + address + "\"")});
        auto* tile = eng->CreateObject("GameTile")->AddComponent<TileRoutines>();
        tile->StartRoutine(APIManager::Instance->LaunchGame("game-1", "SLOT", 1005, "MOBILE"));
    }
    void Shoot(const std::string& name) {
        // A condition that is never true makes this run the full 0.3 s, so the picture shows a
        // settled screen.
        RunUntil([] { return false; }, 0.3);
        if (const char* keep = std::getenv("CASINO_RENDER_SHOTS")) front->Screenshot(std::string(keep) + "/" + name + ".png");
    }
    // Asks for the panel and the logged reason together, so a failure from another cause does not
    // pass.
    bool Failed(const std::string& logged) {
        return RunUntil([&] { return Shown("GamePageScreen.FailurePanel") && log.Contains(logged); }, 25);
    }

    ScriptedBackend backend;
    std::unique_ptr<PrivateDisplay> display;
    std::unique_ptr<platform::SdlFrontEnd> front;
};

TEST_F(GamePageWindow, APageThatCannotLoadEndsOnTheFailureMessage) {
    // Lives through the whole loop, since the last case needs its port open and silent.
    SilentPort silent;
    struct Case {
        const char* name;
        std::string address;
        const char* logged;
    };
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/play/x", "❌ Game page failed to load: "},
        {"HTTP error", backend.Url("/play/broken"), "❌ Game page failed to load: HTTP status 502"},
        {"no answer", "http://127.0.0.1:" + std::to_string(silent.port) + "/play/x",
         "❌ Game page failed to load: no answer within 3 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected lines begin alike, so an earlier case's log must not be there to match.
        log.Clear();
        Launch(c.address);
        // A refused connection can fail before the loading panel is seen, so either panel counts
        // as a start.
        ASSERT_TRUE(RunUntil([&] { return Shown("GamePageScreen.LoadingPanel") || Shown("GamePageScreen.FailurePanel"); }))
            << log.All();
        if (std::string(c.name) == "no answer") Shoot("game-loading");
        ASSERT_TRUE(Failed(c.logged)) << log.All();
        EXPECT_FALSE(APIManager::Instance->webView->Shown()) << "no blank page over the lobby";
        if (std::string(c.name) == "refused") Shoot("game-failed");
        ASSERT_TRUE(Tap("GamePageScreen.Close"));
        ASSERT_TRUE(RunUntil([&] { return APIManager::Instance->webView->Closed(); })) << log.All();
        // Closing must leave the lobby's landscape rule in force before the next launch.
        EXPECT_EQ(eng->screen().Rule(), engine::OrientationRule::LandscapeOnly);
    }
}

TEST_F(GamePageWindow, AWebProcessThatDiesUnderTheGameShowsTheMessageAndRetryOpensItAgain) {
    eng->settings().SetString("Language", "1");  // the message in Burmese this time
    Launch(backend.Url("/play/ok"));
    ASSERT_TRUE(RunUntil([&] { return log.Contains("✅ Game page loaded."); }, 30)) << log.All();
    std::vector<int> processes;
    // The list is read again after each frame, and the one that ends the wait is kept for the
    // kill.
    ASSERT_TRUE(RunUntil([&] { return !(processes = WebProcessesBelowUs()).empty(); }, 5)) << "no WebKit web process found";
    // SIGKILL cannot be caught, so the page gets no orderly end and the helper is left to notice
    // the loss.
    for (int pid : processes) ::kill(pid, SIGKILL);
    ASSERT_TRUE(Failed("❌ Game page ended: ")) << log.All();
    // The technical reason in brackets stays in English, while the English sentence must be
    // absent: together they show that the language setting reached the message.
    EXPECT_NE(TextOf("GamePageScreen.FailureText").find("(the web process crashed)"), std::string::npos);
    EXPECT_EQ(TextOf("GamePageScreen.FailureText").find("The game stopped"), std::string::npos);
    Shoot("game-ended");
    // Otherwise the first load's log line would satisfy the wait after Retry at once.
    log.Clear();
    ASSERT_TRUE(Tap("GamePageScreen.Retry"));
    ASSERT_TRUE(RunUntil([&] { return log.Contains("✅ Game page loaded."); }, 30)) << log.All();
    EXPECT_TRUE(APIManager::Instance->webView->Shown());
}

// A page's links: a phone number goes to the lobby's link rules (which refuse tel:) and the
// game stays; target=_blank and window.open open in the game's own view.
TEST_F(GamePageWindow, LinksOfThePageGoToTheLinkRulesOrOpenInTheSameView) {
    backend.Set("/play/links", {200,
                                "<html><body><a id='tel' href='tel:+95912345678'>call</a>"
                                "<a id='blank' target='_blank' href='/play/second'>more</a></body></html>",
                                "text/html"});
    backend.Set("/play/second", {200, "<html><body>second</body></html>", "text/html"});
    backend.Set("/play/third", {200, "<html><body>third</body></html>", "text/html"});
    Launch(backend.Url("/play/links"));
    ASSERT_TRUE(RunUntil([&] { return log.Contains("✅ Game page loaded."); }, 30)) << log.All();
    engine::WebView* view = APIManager::Instance->webView;
    // Filled from here on, after the first page has loaded, so the entries come from the links.
    std::vector<std::string> finished;
    auto listener = view->OnPageFinished.AddListener([&](const std::string& url) { finished.push_back(url); });
    auto pageSays = [&](const std::string& script) { view->EvaluateJavaScript(script, nullptr); };
    pageSays("document.getElementById('tel').click()");
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Link not opened: unsupported scheme \"tel\""); })) << log.All();
    EXPECT_TRUE(view->Shown());
    pageSays("document.getElementById('blank').click()");
    // back() on an empty vector is undefined, hence the test for empty first. The wait for the
    // third page can do without it, as the second page is in the list by then.
    ASSERT_TRUE(RunUntil([&] { return !finished.empty() && finished.back().find("/play/second") != std::string::npos; }))
        << log.All();
    pageSays("window.open('/play/third')");
    ASSERT_TRUE(RunUntil([&] { return finished.back().find("/play/third") != std::string::npos; })) << log.All();
    EXPECT_TRUE(view->Shown());
    EXPECT_FALSE(view->Closed());
}

// No helper program to run the page: the message says the game stopped; nothing hangs.
TEST(GamePageHelper, AMissingHelperProgramIsReportedAsAnEndedPage) {
    // The failure must be waiting at the first TakeEvents, with no frame run. The callback's empty
    // window will do, as no page is ever laid over it.
    platform::DesktopWebView view("/nonexistent/casino-webview", [] { return platform::ClientWindow{}; });
    auto events = view.TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, engine::WebViewEvent::Kind::ProcessDied);
    EXPECT_NE(events[0].text.find("cannot start /nonexistent/casino-webview"), std::string::npos) << events[0].text;
}

}  // namespace
