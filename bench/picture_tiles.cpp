// Twenty provider tiles whose pictures are published at full size (4096 x 4096 PNG, or
// 2048 x 2048 JPEG), opened in a 1280 x 720 window: the client's peak resident memory and
// its frame times while the pictures arrive, are decoded and become textures. The pictures
// come from a canned backend in a child process, so the figures are the client's alone;
// each kind runs in a child of its own, so each peak is its own.
//
// Aims: peak resident memory under 300 MB and every frame under 16.7 ms. The earlier client
// (before pictures were scaled while decoded and uploaded within a frame budget) is measured
// by building this same file in a tree of that code: bench/pictures/compare.sh does both in
// one run. A build whose decoder cannot read JPEG leaves that kind out.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ChildServer.h"
#include "DrawnBench.h"
#include "app/lobby/PngCodec.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "support/CannedBackend.h"
#include "support/HeadlessApp.h"
#if __has_include("support/PictureFiles.h")
#include "support/PictureFiles.h"
#define BENCH_HAS_JPEG 1
#endif

using Clock = std::chrono::steady_clock;

namespace {

constexpr int kTiles = 20;
const std::string kProducts = "/api/v1/user/operators/products?page=0&gameTypeId=&productName=";

std::string Envelope(const std::string& data) {
    return R"({"timestamp":"2024-01-01T00:00:00Z","errorCode":"0","data":)" + data + R"(,"message":"ok"})";
}

// Art as providers draw it: a diagonal gradient with a colour of its own per picture.
engine::Picture Art(int side) {
    engine::Picture p;
    p.width = p.height = side;
    p.rgba.resize(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* d = &p.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            d[0] = static_cast<std::uint8_t>(x * 255 / side);
            d[1] = static_cast<std::uint8_t>(y * 255 / side);
            d[2] = static_cast<std::uint8_t>((x + y) * 127 / side);
            d[3] = 255;
        }
    return p;
}

std::string PictureBytes([[maybe_unused]] const std::string& kind) {
#ifdef BENCH_HAS_JPEG
    if (kind == "jpeg") return support::JpegBytes(Art(2048));
#endif
    return PngCodec::Encode(Art(4096));
}

// The backend in a child process; the parent learns its address.
pid_t StartBackend(const std::string& kind, std::string* url) {
    return benchchild::StartServer(
        [&] {
            std::string bytes = PictureBytes(kind);
            static support::CannedBackend backend;  // kept for the child's life
            backend.Set("/api/v1/user/auth/register", {200, Envelope(R"({"token":"bench-token"})")});
            backend.Set("/api/v1/user/auth/me",
                        {200, Envelope(R"({"id":"U1","username":"bench","amount":100,"status":"ACTIVE","role":"USER"})")});
            std::string items;
            for (int i = 0; i < kTiles; ++i) {
                std::string path = "/pictures/" + std::to_string(i) + (kind == "jpeg" ? ".jpg" : ".png");
                backend.Set(path, {200, bytes, kind == "jpeg" ? "image/jpeg" : "image/png"});
                items += std::string(i ? "," : "") + R"({"id":)" + std::to_string(i) +
                         R"(,"provider":"P","productCode":)" + std::to_string(2000 + i) +
                         R"(,"gameType":"SLOT","productName":"Product )" + std::to_string(i) +
                         R"(","status":"ACTIVE","imageUrl":")" + backend.Url(path) + R"(","gameTypeId":"1"})";
            }
            backend.Set(kProducts,
                        {200, Envelope(R"({"content":[)" + items + R"(],"page":0,"size":20,"totalElements":20})")});
            return backend.BaseUrl();
        },
        url);
}

double PeakMb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

int PicturesShown(support::HeadlessApp& app) {
    int n = 0;
    engine::GameObject* list = app.Ref("Providers.LiveCasinoTransform");
    for (auto& tile : list ? list->children() : std::vector<std::shared_ptr<engine::GameObject>>{})
        if (tile->activeInHierarchy())
            if (auto* picture = tile->FindDescendant("Picture"))
                n += picture->GetComponent<engine::Image>()->picture ? 1 : 0;
    return n;
}

int Measure(const std::string& kind) {
    std::string url;
    pid_t backend = StartBackend(kind, &url);
    if (url.empty()) return 1;
    std::string why;
    auto front = platform::SdlFrontEnd::Create(&why);
    if (!front) {
        std::printf("SKIP %s: no window (%s)\n", kind.c_str(), why.c_str());
        ::kill(backend, SIGKILL);
        return 0;
    }
    double longestMs = 0;
    int slowFrames = 0, frames = 0;
    bool counting = false;
    Clock::time_point start;
    {
        support::HeadlessApp app("bench-picture-tiles-" + kind, {.quiet = true});
        app.StartClient(url, front->MakePlatform());
        app.eng->assets().Load(drawnbench::AssetsDir());
        app.eng->LoadScene("MainMenu");
        // Frames as the window's loop runs them: events, the frame, the drawing; paced to 60 a second.
        app.pace = std::chrono::microseconds(16667);
        app.beforeFrame = [&] {
            start = Clock::now();
            front->PumpEvents(*app.eng);
        };
        app.afterFrame = [&] {
            front->Present(*app.eng);
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (!counting) return;
            ++frames;
            longestMs = std::max(longestMs, ms);
            slowFrames += ms > 16.7 ? 1 : 0;
        };
        app.Until([&] { return app.Shown("Login.MainMenuScreen"); }, 120);
        app.RunFor(1.0);
        double lobbyMb = PeakMb();
        counting = true;
        auto opened = Clock::now();
        app.eng->input().QueueTargetTap(app.Ref("AllGamesButton"));
        bool all = app.Until([&] { return PicturesShown(app) >= kTiles; }, 120);
        double allSeconds = std::chrono::duration<double>(Clock::now() - opened).count();
        app.RunFor(1.0);  // their textures made and drawn
        std::printf("FIGURE %s: %d of %d pictures shown%s in %.2f s; peak resident %.1f MB (lobby alone %.1f MB)\n",
                    kind == "jpeg" ? "20 tiles of 2048x2048 JPEG" : "20 tiles of 4096x4096 PNG", PicturesShown(app),
                    kTiles, all ? "" : " (the rest never came)", allSeconds, PeakMb(), lobbyMb);
        std::printf("FIGURE %s frames: longest %.2f ms, %d of %d over 16.7 ms\n", kind.c_str(), longestMs, slowFrames,
                    frames);
    }
    front.reset();
    ::kill(backend, SIGKILL);
    ::waitpid(backend, nullptr, 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> kinds = {"png"};
#ifdef BENCH_HAS_JPEG
    kinds.push_back("jpeg");
#endif
    if (argc > 1) kinds = {argv[1]};
    for (const std::string& kind : kinds) {
        std::fflush(stdout);
        pid_t child = ::fork();
        if (child == 0) {
            int rc = Measure(kind);
            std::fflush(stdout);
            ::_exit(rc);
        }
        ::waitpid(child, nullptr, 0);
    }
    return 0;
}
