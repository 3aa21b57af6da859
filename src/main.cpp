// casino-client: the lobby, wallet and slot, in a window or headless (tests, automation).
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/AppConfig.h"
#include "app/shell/GlobalValueManager.h"
#include "automation/ClientOptions.h"
#include "automation/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "scenes/Scenes.h"
#include "services/CasinoServices.h"

namespace {

std::atomic<bool> stopRequested{false};

// SIGINT and SIGTERM end the client wherever it is. They are blocked in every thread (this
// runs before any starts) and taken by a thread of their own, which asks the loop to stop and
// ends the process itself if it is still there kStopGrace later (still starting, or blocked
// in a call) or at a second signal.
constexpr std::time_t kStopGraceSeconds = 3;

void WatchStopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) return;
        stopRequested = true;
        timespec grace{kStopGraceSeconds, 0};
        sigtimedwait(&set, nullptr, &grace);
        std::_Exit(128 + signal);
    }).detach();
}

// A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
// /data/casino-client; with neither variable it is a folder relative to the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/casino-client";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/casino-client";
    return "casino-client-data";
}

// Goes two levels up from the executable: /opt/casino/bin/client gives /opt/casino/assets. Where
// /proc/self/exe cannot be resolved, the path comes from argv[0], taken against the working
// directory.
std::string DefaultAssetsDir(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return (exe.parent_path().parent_path() / "assets").string();
}

// Headless: each frame advances 1/60 s of virtual time, paced to run `speed` times wall time.
int RunHeadless(engine::Engine& eng, automation::ScriptRunner* runner, double speed) {
    const double dt = 1.0 / 60.0;
    auto start = std::chrono::steady_clock::now();
    std::uint64_t frames = 0;
    while (!stopRequested) {
        if (runner) {
            // The script steps before the frame, and its end sets the exit status: 0 when
            // finished, 1 when failed.
            auto status = runner->Step(eng);
            if (status == automation::ScriptRunner::Status::Finished) return 0;
            if (status == automation::ScriptRunner::Status::Failed) return 1;
        }
        eng.Frame(dt);
        ++frames;
        if (eng.QuitRequested()) return 0;
        // Each deadline is counted from the start, not from the last frame, so sleep errors do not
        // add up. At speed 4, frame 120 is due 120 / 60 / 4 = 0.5 s after the start. After a slow
        // frame the deadline has passed, the sleep returns at once and the loop catches up.
        auto due = start + std::chrono::duration<double>(static_cast<double>(frames) * dt / speed);
        std::this_thread::sleep_until(due);
    }
    return 0;
}

// Window: real frame time, paced by the front end to the target frame rate while anything
// animates; when a frame changed nothing and nothing runs, the loop sleeps until the next
// event, wake-up (a WebSocket message, a worker's result) or timed wait.
int RunWindow(engine::Engine& eng, platform::SdlFrontEnd& front, automation::ScriptRunner* runner,
              const std::string& screenshot) {
    double dt = 1.0 / 60.0;
    bool shotTaken = screenshot.empty();
    front.InstallWakeUp(eng);
    while (!stopRequested && front.PumpEvents(eng)) {
        if (runner) {
            auto status = runner->Step(eng);
            if (status == automation::ScriptRunner::Status::Finished) return 0;
            if (status == automation::ScriptRunner::Status::Failed) return 1;
        }
        eng.Frame(dt);
        front.Present(eng);
        if (!shotTaken) {
            shotTaken = true;
            if (!front.Screenshot(screenshot)) engine::Log::Error("Screenshot failed: " + screenshot);
        }
        if (eng.QuitRequested()) return 0;
        // Only a frame that drew nothing may be followed by a sleep.
        double idle = 0;
        if (shotTaken && front.LastRedraw() == platform::Damage::Kind::None) {
            idle = eng.IdleTime();
            if (runner) idle = std::min(idle, runner->IdleTime(eng));
        }
        dt = front.WaitIdle(eng, idle);
    }
    return 0;
}

int RunClient(const automation::ClientOptions& options, automation::ScriptRunner* runner) {
    std::unique_ptr<platform::SdlFrontEnd> front;
    engine::Platform devicePlatform;
    if (options.headless) {
        devicePlatform = platform::MakeHeadlessPlatform();
    } else {
        std::string why;
        front = platform::SdlFrontEnd::Create(&why, options.renderer == "software"      ? platform::RendererChoice::Software
                                                    : options.renderer == "accelerated" ? platform::RendererChoice::Accelerated
                                                                                         : platform::RendererChoice::Auto);
        if (!front) {
            std::fprintf(stderr, "casino-client: cannot open a window (%s); use --headless to run without one\n",
                         why.c_str());
            return 1;
        }
        devicePlatform = front->MakePlatform();
    }
    engine::Engine eng(std::move(devicePlatform), options.dataDir);
    eng.assets().Load(options.assetsDir);
    if (options.seed) eng.random().Seed(*options.seed);
    // The app keeps the screen awake while it runs.
    eng.screen().SetScreenSleep(false);
    // The backend base URL is set once, when the program starts.
    eng.Provide<GlobalValueManager>().apiUrl = options.backendUrl;
    AppConfig& config = eng.Provide<AppConfig>();
    config.gameServerUrl = options.gameServerUrl;
    config.caFile = options.caFile;
    config.connectTimeoutMs = options.connectTimeoutMs;
    config.transferTimeoutMs = options.transferTimeoutMs;
    if (!options.updateLink.empty()) config.updateLinkDefault = options.updateLink;
    scenes::InstallServices(eng);
    scenes::RegisterAll(eng);
    eng.LoadScene("MainMenu");
    if (front) {
        if (runner) runner->SetFrontEnd(front.get());
        return RunWindow(eng, *front, runner, options.screenshot);
    }
    return RunHeadless(eng, runner, options.speed);
}

}  // namespace

int main(int argc, char** argv) {
    automation::ClientOptions options;
    std::string error;
    if (!automation::ParseClientOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    WatchStopSignals();
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    if (options.assetsDir.empty()) options.assetsDir = DefaultAssetsDir(argv[0]);

    std::unique_ptr<automation::ScriptRunner> runner;
    if (!options.script.empty()) {
        runner = automation::ScriptRunner::Load(options.script, error);
        if (!runner) {
            engine::Log::Error(error);
            return 2;
        }
    }

    // The embedded default: the bundled local services on loopback, on the ports they had
    // last time under this data directory when those are free.
    std::unique_ptr<services::CasinoServices> local;
    if (options.backendUrl.empty()) {
        services::ServicesOptions so;
        so.dataDir = options.dataDir + "/services";
        so.quiet = true;
        so.secretPerDataDir = true;  // a random launch secret of this installation
        so.keepPorts = true;         // the same addresses as last time, so stored pictures serve
        if (options.depositDelaySeconds) so.depositDelaySeconds = *options.depositDelaySeconds;
        // A seeded run is repeatable end to end: the embedded game server draws from it too.
        if (options.seed) so.gameSeed = static_cast<unsigned>(*options.seed % 4294967295u) + 1;
        try {
            local = std::make_unique<services::CasinoServices>(so);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Local services failed to start: ") + e.what());
            return 1;
        }
        if (!local->Start()) {
            engine::Log::Error("Local services failed to start");
            return 1;
        }
        options.backendUrl = local->BackendUrl();
        if (options.gameServerUrl.empty()) options.gameServerUrl = local->GameServerUrl();
    }
    int status = RunClient(options, runner.get());
    runner.reset();
    if (local) local->Stop();
    return status;
}
