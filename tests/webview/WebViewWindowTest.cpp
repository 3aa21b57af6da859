// The desktop web view in a real window: the client's lobby on SDL, an outside game opened in
// the casino-webview helper (WebKitGTK) over it, the page's own buttons pressed with web-eval,
// and the lobby's balance after the page closed itself. Skips only without a display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "DisplayGrab.h"
#include "PrivateDisplay.h"
#include "app/lobby/APIManager.h"
#include "automation/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "support/AppTest.h"
#include "support/BackendClient.h"

namespace {

// Plays one outside game from launch to exit and checks it both on the screen and in the lobby's
// balance. The test starts the services and the client, launches the first game the backend lists,
// and judges what is visible by counting pixels in the page's green. It then presses the page's
// buttons through a script and compares the balance read from the page with the lobby's label. The
// waits run real frames, since the helper paints and answers in its own time.
constexpr std::uint32_t kPageGreen = 0x1b5e20;  // the game page's background

// Has no behaviour of its own; the launch routine needs a component to run on.
struct TileRoutines : engine::ComponentOf<TileRoutines> {};

// The headless app's directory, services and client, on the window's platform.
class WebViewWindow : public support::AppTest {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Must exist before SDL opens the window, because that is when DISPLAY is read.
        display = std::make_unique<PrivateDisplay>();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display for a window (and no Xvfb)";
        StartServices();
        std::string error;
        front = platform::SdlFrontEnd::Create(&error);
        if (!front) GTEST_SKIP() << "no window: " << error;
        StartClient("", front->MakePlatform());
        eng->assets().Load(std::string(CASINO_BIN_DIR) + "/../assets");
        eng->LoadScene("MainMenu");
    }
    void TearDown() override {
        // The engine ends before the window it draws in, the window before its display.
        AppTest::TearDown();
        front.reset();
        display.reset();
    }

    // The window's loop, as main runs it, with a script runner stepped before each frame.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20, automation::ScriptRunner* runner = nullptr) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        double dt = 1.0 / 60;
        while (std::chrono::steady_clock::now() < until) {
            if (!front->PumpEvents(*eng)) return false;
            // A failed script ends the wait at once, but a finished one does not: `done` still
            // decides.
            if (runner && runner->Step(*eng) == automation::ScriptRunner::Status::Failed) return false;
            eng->Frame(dt);
            front->Present(*eng);
            if (done()) return true;
            dt = front->WaitNextFrame(*eng);
        }
        return false;
    }
    // Uses the lobby's own token, so the client has to be signed in before this is called.
    nlohmann::json FirstGame() const {
        services::testing::BackendClient backend(svc->BackendUrl());
        auto answer = backend.Get("/api/v1/user/operators/games?size=1&page=0&productCode=1005&gameTypeId=1",
                                  APIManager::Token(*eng));
        EXPECT_EQ(answer.status, 200);
        return answer.body["data"]["content"][0];
    }
    // Reads the area of the screen and not the client's own frame, so the helper's window over it
    // is in the picture.
    DisplayPixels GrabClientWindow() const {
        // SDL numbers its windows from 1, so this is the first one made. Without it, 1280 by 720
        // pixels at the origin are read.
        SDL_Window* window = SDL_GetWindowFromID(1);
        int x = 0, y = 0, w = 1280, h = 720;
        if (window) {
            SDL_GetWindowPosition(window, &x, &y);
            SDL_GetWindowSize(window, &w, &h);
        }
        return GrabDisplay(x, y, w, h);
    }

    std::unique_ptr<PrivateDisplay> display;  // falls back to the run's display without Xvfb
    std::unique_ptr<platform::SdlFrontEnd> front;
};

TEST_F(WebViewWindow, GamePageShowsOverTheLobbyAndItsBetReachesTheLobbyBalance) {
    ASSERT_TRUE(RunUntil([&] { return Shown("Login.MainMenuScreen"); })) << log.All();
    RunUntil([] { return false; }, 0.3);
    DisplayPixels lobby = GrabClientWindow();
    ASSERT_GT(lobby.width, 0);
    // The limit is a twentieth of the window, 46080 pixels at 1280 by 720. A greener lobby would
    // make the later count for the page prove nothing.
    EXPECT_LT(lobby.CountNear(0, 0, lobby.width, lobby.height, kPageGreen), lobby.width * lobby.height / 20)
        << "the lobby itself is not the page's colour";
    std::string before = TextOf("Login.Amount");

    nlohmann::json game = FirstGame();
    auto* tile = eng->CreateObject("GameTile")->AddComponent<TileRoutines>();
    tile->StartRoutine(APIManager::Instance->LaunchGame(game["gameCode"], game["gameType"], game["productCode"], "MOBILE"));
    bool finished = false;
    // The view can still be null while the launch routine runs, and the listener needs it.
    ASSERT_TRUE(RunUntil([&] { return APIManager::Instance->webView != nullptr; })) << log.All();
    auto pageFinished = APIManager::Instance->webView->OnPageFinished.AddListener([&](const std::string&) { finished = true; });
    ASSERT_TRUE(RunUntil([&] { return finished; }, 30)) << log.All();
    // The helper paints in its own time: look until the page shows (or give up and check).
    DisplayPixels page;
    int green = 0;
    RunUntil(
        [&] {
            // Keeps the latest picture, so the checks and the saved file have one even when the
            // time runs out.
            page = GrabClientWindow();
            green = page.CountNear(0, 0, page.width, page.height, kPageGreen);
            return green > page.width * page.height / 2;
        },
        15);
    if (const char* keep = std::getenv("CASINO_RENDER_SHOTS")) SavePpm(page, std::string(keep) + "/webview-page.ppm");
    EXPECT_GT(green, page.width * page.height / 2) << "the game page covers the client's window";
    // The square holds 40 x 40 = 1600 pixels, so a single one in another colour is enough to pass.
    EXPECT_LT(page.CountNear(page.width / 2 - 20, page.height / 2 - 20, 40, 40, kPageGreen), 1600)
        << "the page's reels are drawn in its middle";

    std::string error;
    // The value of the last expression is what gets logged, so 'pressed' shows that the click ran.
    // The two seconds give the bet time to finish before the balance is read, and the exit comes
    // last because it closes the page.
    auto runner = automation::ScriptRunner::FromText(
        "web-eval document.getElementById('bet').click(); 'pressed'\n"
        "wait 2\n"
        "web-eval document.body.dataset.state + ' ' + document.getElementById('balance').textContent\n"
        "web-eval document.getElementById('exit').click()\n",
        error);
    ASSERT_TRUE(runner) << error;
    runner->SetFrontEnd(front.get());
    bool scriptDone = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Stepped here and not handed to RunUntil, because the wait has to end when the script
            // finishes. The flag is tested first, so a finished runner is not stepped again.
            scriptDone = scriptDone || runner->Step(*eng) == automation::ScriptRunner::Status::Finished;
            return scriptDone;
        },
        30))
        << log.All();
    ASSERT_TRUE(log.Contains("web-eval: \"pressed\"")) << log.All();
    std::string balance;
    // The prefix is 17 characters long and the closing quote is one more. For web-eval: "ready
    // 1250" the line has 22 characters, so 22 - 18 = 4 are taken from position 17: 1250. A state
    // other than "ready" leaves the balance empty.
    for (const auto& line : log.Lines())
        if (line.text.rfind("web-eval: \"ready ", 0) == 0) balance = line.text.substr(17, line.text.size() - 18);
    ASSERT_FALSE(balance.empty()) << log.All();

    // Compared as text, so page and lobby must also write the amount in the same way.
    ASSERT_TRUE(RunUntil([&] { return TextOf("Login.Amount") == balance; }, 20))
        << "page " << balance << ", lobby " << TextOf("Login.Amount") << " (was " << before << ")\n" << log.All();
    EXPECT_TRUE(APIManager::Instance->webView->Closed());
    EXPECT_EQ(eng->screen().Rule(), engine::OrientationRule::LandscapeOnly);
    // The helper's window leaves the screen in its own time, so half a second passes before the
    // last grab.
    RunUntil([] { return false; }, 0.5);
    DisplayPixels after = GrabClientWindow();
    EXPECT_LT(after.CountNear(0, 0, after.width, after.height, kPageGreen), after.width * after.height / 20)
        << "the page's window is gone: the lobby shows again";
}

}  // namespace
