// The catalogue's lists against the local services (run in a child process, so the figures
// are the client's alone):
//   - a warm second opening of a panel sends no picture request (services' request journal);
//   - a cold opening of a 60-tile list: the longest main-thread frame while its pictures
//     arrive, with the engine's workers against the same work done on the main thread;
//   - resident memory with every panel opened once, against the lobby alone;
//   - a drawn 1280 x 720 frame while a 240-tile list scrolls (software renderer), against the
//     lobby frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ChildServer.h"
#include "DrawnBench.h"
#include "app/account/BackendHttp.h"
#include "app/lobby/SlotGenerator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewGrid.h"
#include "engine/Ui.h"
#include "net/http/HttpClient.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "support/HeadlessApp.h"
#include "support/RequestJournal.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string servicesUrl;

// The local services in a child process; the parent learns the backend's URL.
pid_t StartServices(const fs::path& dataDir) {
    return benchchild::StartServer(
        [&] {
            // Kept for the child's life.
            static auto svc = support::StartLocalServices(dataDir);
            return svc ? svc->BackendUrl() : std::string();
        },
        &servicesUrl);
}

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// A client start on its own data directory, in the lobby. Frames are paced 1 ms, as the
// pictures arrive over loopback and from the workers; the longest main-thread frame is kept.
struct Client : support::HeadlessApp {
    double longestFrameMs = 0;
    Clock::time_point frameStart;

    // On the headless platform, or in the window with the generated art.
    explicit Client(const std::string& name, platform::SdlFrontEnd* window = nullptr)
        : HeadlessApp("bench-catalogue-" + name, {.quiet = true}) {
        if (window) {
            StartClient(servicesUrl, window->MakePlatform());
            eng->assets().Load(drawnbench::AssetsDir());
        } else {
            StartClient(servicesUrl);
        }
        eng->LoadScene("MainMenu");
        pace = std::chrono::milliseconds(1);
        beforeFrame = [this] { frameStart = Clock::now(); };
        afterFrame = [this] {
            longestFrameMs = std::max(longestFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        };
        Until([&] { return Shown("Login.MainMenuScreen") && Shown("SlotController.Jili"); }, 600);
    }
    // A call to the services' dev controls over the client's own HTTP client, which its
    // frames poll.
    nlohmann::json Dev(const std::string& method, const std::string& path) {
        net::HttpRequestSpec call;
        call.method = method;
        call.url = servicesUrl + path;
        auto request = BackendHttp::For(*eng)->Start(call);
        Until([&] { return request.Done(); }, 600);
        return nlohmann::json::parse(request.Body(), nullptr, false);
    }
    int PictureRequests() { return support::PictureRequests(Dev("GET", "dev/requests")); }
    // The target's own tap, whatever lies over it, with the frame that delivers it.
    void TapTarget(const std::string& ref) {
        eng->input().QueueTargetTap(Ref(ref));
        Frames(1);
    }
    int Pictures(const std::string& panel) const {
        int n = 0;
        for (auto& tile : Ref("SlotGenerator[" + panel + "].SlotCreationPoint")->children())
            n += !tile->IsDestroyed() && tile->FindDescendant("Picture")->GetComponent<engine::Image>()->picture ? 1 : 0;
        return n;
    }
    // Opens a game panel and waits for its first page with every picture; the longest frame
    // is that of the wait.
    bool OpenGames(const std::string& button, const std::string& panel, int tiles) {
        TapTarget(button);
        longestFrameMs = 0;
        return Until([&] { return Pictures(panel) >= tiles; }, 600);
    }
};

void ColdOpening() {
    double ms[2] = {};
    for (int mainThread = 0; mainThread < 2; ++mainThread) {
        Client c("cold-" + std::to_string(mainThread));
        c.eng->workers().SetRunOnMainThread(mainThread == 1);
        c.Ref("JiliGamePanel")->GetComponent<SlotGenerator>()->items = "60";
        if (!c.OpenGames("SlotController.Jili", "JiliGamePanel", 60)) std::printf("cold opening: pictures missing\n");
        ms[mainThread] = c.longestFrameMs;
    }
    std::printf("FIGURE cold 60-tile opening, longest main-thread frame: workers %.2f ms, main thread %.2f ms, ratio %.3f\n",
                ms[0], ms[1], ms[1] > 0 ? ms[0] / ms[1] : 0);
}

void WarmOpeningAndMemory() {
    Client c("warm");
    long lobbyKb = ResidentKb();
    c.OpenGames("SlotController.Live22", "Live22GamePanel", 20);
    c.TapTarget("SlotGenerator[Live22GamePanel].back");
    c.Dev("DELETE", "dev/requests");
    c.OpenGames("SlotController.Live22", "Live22GamePanel", 20);
    c.TapTarget("SlotGenerator[Live22GamePanel].back");
    std::printf("FIGURE warm second opening of a panel: %d picture requests\n", c.PictureRequests());

    const std::pair<const char*, const char*> panels[] = {
        {"SlotController.Pg", "PgSoftGamePanel"},       {"SlotController.JDB", "JdbGamePanel"},
        {"SlotController.Jili", "JiliGamePanel"},       {"SlotController.PP", "PragmaticPlayGamePanel"},
        {"SlotController.Fishing", "FishingGamePanel"},
    };
    for (auto [button, panel] : panels) {
        c.OpenGames(button, panel, 8);
        c.Until([&] { return !c.Shown(std::string("SlotGenerator[") + panel + "].LoadingPanel"); }, 600);
        c.TapTarget(std::string("SlotGenerator[") + panel + "].back");
    }
    c.TapTarget("AllGamesButton");
    c.Until([&] { return !c.Shown("Providers.LoadingPanel"); }, 600);
    // The provider pictures: 1.5 s of wall time, each frame paced to the time it stands for.
    c.pace = std::chrono::microseconds(16667);
    c.RunFor(1.5);
    std::printf("FIGURE resident memory: lobby alone %ld KiB, every panel opened once %ld KiB (+%ld KiB)\n", lobbyKb,
                ResidentKb(), ResidentKb() - lobbyKb);
}

// The drawn frames: the lobby, and the Live22 panel holding 240 tiles while it scrolls.
struct Drawn {
    std::unique_ptr<platform::SdlFrontEnd> front;
    std::unique_ptr<Client> client;
    engine::ScrollView* list = nullptr;
};
Drawn* drawn = nullptr;
double lobbyNs = 0;

void BM_LobbyFrame(benchmark::State& state) {
    auto start = Clock::now();
    for (auto _ : state) drawn->front->Present(*drawn->client->eng);
    lobbyNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / state.iterations();
}

void BM_ScrollingListFrame(benchmark::State& state) {
    auto& c = *drawn->client;
    c.TapTarget("SlotController.Live22");
    c.Until([&] { return !c.Shown("SlotGenerator[Live22GamePanel].LoadingPanel") && c.Pictures("Live22GamePanel") >= 20; }, 600);
    // 240 tiles as the list makes them, each with one of the downloaded pictures.
    auto* generator = c.Ref("Live22GamePanel")->GetComponent<SlotGenerator>();
    std::vector<std::shared_ptr<const engine::Picture>> pictures;
    for (auto& tile : generator->SlotCreationPoint->children())
        pictures.push_back(tile->FindDescendant("Picture")->GetComponent<engine::Image>()->picture);
    for (int i = static_cast<int>(generator->SlotCreationPoint->children().size()); i < 240; ++i) {
        auto* tile = c.eng->Instantiate(*generator->SlotTemplate, generator->SlotCreationPoint);
        tile->SetActive(true);
        tile->FindDescendant("Picture")->GetComponent<engine::Image>()->picture = pictures[i % pictures.size()];
        tile->FindDescendant("Title")->GetComponent<engine::Text>()->text = "Game " + std::to_string(i);
    }
    generator->SlotCreationPoint->GetComponent<engine::ScrollViewGrid>()->Arrange();
    auto* list = generator->SlotCreationPoint->parent()->GetComponent<engine::ScrollView>();
    float offset = 0, max = list->MaxOffset().y;
    auto start = Clock::now();
    for (auto _ : state) {
        offset = offset + 23 > max ? 0 : offset + 23;
        list->SetOffset({0, offset});
        drawn->front->Present(*c.eng);
    }
    double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / state.iterations();
    if (lobbyNs > 0) state.counters["ratio_vs_lobby"] = ns / lobbyNs;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::Log::SetStdout(false);
    const fs::path servicesDir = support::FreshTempDir("casino-bench-", "catalogue-services");
    pid_t services = StartServices(servicesDir);
    auto stopServices = [&] {
        if (services > 0) {
            ::kill(services, SIGKILL);
            ::waitpid(services, nullptr, 0);
        }
        fs::remove_all(servicesDir);
    };
    if (servicesUrl.empty()) {
        std::printf("catalogue_lists: skipped, the local services did not start\n");
        stopServices();
        return 0;
    }
    WarmOpeningAndMemory();
    ColdOpening();

    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Drawn d;
    std::string error;
    d.front = platform::SdlFrontEnd::Create(&error);
    if (d.front) {
        d.client = std::make_unique<Client>("drawn", d.front.get());
        drawn = &d;
        benchmark::RegisterBenchmark("BM_LobbyFrame", BM_LobbyFrame)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_ScrollingListFrame", BM_ScrollingListFrame)->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks();
        d.client.reset();
        d.front.reset();
    } else {
        std::printf("catalogue_lists: drawn frames skipped, no video device (%s)\n", error.c_str());
    }
    benchmark::Shutdown();
    stopServices();
    return 0;
}
