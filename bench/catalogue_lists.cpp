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
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/account/BackendHttp.h"
#include "app/lobby/APIManager.h"
#include "app/lobby/SlotGenerator.h"
#include "app/shell/GlobalValueManager.h"
#include "automation/RefResolver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewGrid.h"
#include "engine/Ui.h"
#include "net/http/HttpClient.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "scenes/Scenes.h"
#include "services/CasinoServices.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string servicesUrl;
fs::path root;

// The services in a child process; the parent learns the base URL through a pipe.
pid_t StartServices() {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        services::ServicesOptions options;
        options.dataDir = (root / "services").string();
        options.devControls = true;
        options.quiet = true;
        services::CasinoServices svc(options);
        std::string url = svc.Start() ? svc.BackendUrl() : "";
        url += "\n";
        (void)!::write(fds[1], url.data(), url.size());
        ::close(fds[1]);
        for (;;) ::pause();
    }
    ::close(fds[1]);
    char buffer[256] = {};
    ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
    ::close(fds[0]);
    servicesUrl = n > 1 ? std::string(buffer, static_cast<std::size_t>(n - 1)) : "";
    return pid;
}

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

nlohmann::json Dev(const std::string& method, const std::string& path) {
    net::HttpClient client;
    net::HttpRequestSpec call;
    call.method = method;
    call.url = servicesUrl + path;
    auto request = client.Start(call);
    for (int i = 0; i < 10000 && !request.Done(); ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return nlohmann::json::parse(request.Body(), nullptr, false);
}

int PictureRequests() {
    int n = 0;
    for (auto& e : Dev("GET", "dev/requests")["data"]) n += e["path"].get<std::string>().rfind("/images/", 0) == 0;
    return n;
}

// A client start on its own data directory, headless, frames stepped at 1/60 s.
struct Client {
    std::unique_ptr<engine::Engine> eng;
    double longestFrameMs = 0;

    Client(const fs::path& dataDir, engine::Platform platform, const std::string& assets = "") {
        GlobalValueManager::apiUrl = servicesUrl;
        APIManager::Token.clear();
        eng = std::make_unique<engine::Engine>(std::move(platform), dataDir.string());
        if (!assets.empty()) eng->assets().Load(assets);
        scenes::InstallServices(*eng);
        scenes::RegisterAll(*eng);
        eng->LoadScene("MainMenu");
        RunUntil([&] { return Shown("Login.MainMenuScreen") && Shown("SlotController.Jili"); });
    }
    engine::GameObject* Get(const std::string& ref) const { return automation::Resolve(*eng, ref); }
    bool Shown(const std::string& ref) const {
        auto* o = Get(ref);
        return o && o->activeInHierarchy();
    }
    // Paced frames; the longest main-thread frame is kept.
    bool RunUntil(const std::function<bool()>& done, double wallSeconds = 60) {
        auto until = Clock::now() + std::chrono::duration<double>(wallSeconds);
        while (Clock::now() < until) {
            auto start = Clock::now();
            eng->Frame(1.0 / 60);
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            longestFrameMs = std::max(longestFrameMs, ms);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void Tap(const std::string& ref) {
        eng->input().QueueTargetTap(Get(ref));
        eng->Frame(1.0 / 60);
    }
    int Pictures(const std::string& panel) const {
        int n = 0;
        for (auto& tile : Get("SlotGenerator[" + panel + "].SlotCreationPoint")->children())
            n += !tile->IsDestroyed() && tile->FindDescendant("Picture")->GetComponent<engine::Image>()->picture ? 1 : 0;
        return n;
    }
    // Opens a game panel and waits for its first page with every picture.
    bool OpenGames(const std::string& button, const std::string& panel, int tiles) {
        Tap(button);
        return RunUntil([&] { return Pictures(panel) >= tiles; });
    }
};

void ColdOpening() {
    double ms[2] = {};
    for (int mainThread = 0; mainThread < 2; ++mainThread) {
        Client c(root / ("cold-" + std::to_string(mainThread)), platform::MakeHeadlessPlatform());
        c.eng->workers().SetRunOnMainThread(mainThread == 1);
        c.Get("JiliGamePanel")->GetComponent<SlotGenerator>()->items = "60";
        c.longestFrameMs = 0;
        if (!c.OpenGames("SlotController.Jili", "JiliGamePanel", 60)) std::printf("cold opening: pictures missing\n");
        ms[mainThread] = c.longestFrameMs;
    }
    std::printf("FIGURE cold 60-tile opening, longest main-thread frame: workers %.2f ms, main thread %.2f ms, ratio %.3f\n",
                ms[0], ms[1], ms[1] > 0 ? ms[0] / ms[1] : 0);
}

void WarmOpeningAndMemory() {
    Client c(root / "warm", platform::MakeHeadlessPlatform());
    long lobbyKb = ResidentKb();
    c.OpenGames("SlotController.Live22", "Live22GamePanel", 20);
    c.Tap("SlotGenerator[Live22GamePanel].back");
    Dev("DELETE", "dev/requests");
    c.OpenGames("SlotController.Live22", "Live22GamePanel", 20);
    c.Tap("SlotGenerator[Live22GamePanel].back");
    std::printf("FIGURE warm second opening of a panel: %d picture requests\n", PictureRequests());

    const std::pair<const char*, const char*> panels[] = {
        {"SlotController.Pg", "PgSoftGamePanel"},       {"SlotController.JDB", "JdbGamePanel"},
        {"SlotController.Jili", "JiliGamePanel"},       {"SlotController.PP", "PragmaticPlayGamePanel"},
        {"SlotController.Fishing", "FishingGamePanel"},
    };
    for (auto [button, panel] : panels) {
        c.OpenGames(button, panel, 8);
        c.RunUntil([&] { return !c.Shown(std::string("SlotGenerator[") + panel + "].LoadingPanel"); });
        c.Tap(std::string("SlotGenerator[") + panel + "].back");
    }
    c.Tap("AllGamesButton");
    c.RunUntil([&] { return !c.Shown("Providers.LoadingPanel"); });
    c.RunUntil([&] { return false; }, 1.5);  // the provider pictures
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
    c.Tap("SlotController.Live22");
    c.RunUntil([&] { return !c.Shown("SlotGenerator[Live22GamePanel].LoadingPanel") && c.Pictures("Live22GamePanel") >= 20; });
    // 240 tiles as the list makes them, each with one of the downloaded pictures.
    auto* generator = c.Get("Live22GamePanel")->GetComponent<SlotGenerator>();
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
    root = fs::temp_directory_path() / ("casino-bench-catalogue-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    pid_t services = StartServices();
    if (servicesUrl.empty()) {
        std::printf("catalogue_lists: skipped, the local services did not start\n");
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
        std::string assets = (fs::path(argv[0]).parent_path().parent_path() / "assets").string();
        d.client = std::make_unique<Client>(root / "drawn", d.front->MakePlatform(), assets);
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
    ::kill(services, SIGKILL);
    ::waitpid(services, nullptr, 0);
    fs::remove_all(root);
    return 0;
}
