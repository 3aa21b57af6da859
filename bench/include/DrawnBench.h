#pragma once
// What the drawn-frame benchmarks share: the asset folder beside the binary, the window's
// renderer for the raw baselines, and a main that registers the drawn benchmarks only when a
// window opened.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RatioMain.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace drawnbench {

// CASINO_ASSETS, or the assets folder next to the bin folder.
inline std::string AssetsDir() {
    const char* given = std::getenv("CASINO_ASSETS");
    auto exe = std::filesystem::canonical("/proc/self/exe");
    return given ? given : (exe.parent_path().parent_path() / "assets").string();
}

inline SDL_Renderer* WindowRenderer() {
    // The front end keeps its window to itself; the baseline finds it by id.
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id))
            if (SDL_Renderer* r = SDL_GetRenderer(w)) return r;
    return nullptr;
}

using Drawn = std::vector<std::pair<const char*, void (*)(benchmark::State&)>>;

// Runs every benchmark with its ratios; the drawn ones only with a window, which `front`
// points at while they run and which is closed after the last.
inline int MainWithWindow(int argc, char** argv, const char* program, std::unique_ptr<platform::SdlFrontEnd> window,
                          const std::string& why, platform::SdlFrontEnd*& front, const Drawn& drawn,
                          const std::vector<std::pair<std::string, std::string>>& pairs) {
    if (window) {
        front = window.get();
        for (const auto& [name, run] : drawn) benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMicrosecond);
    } else {
        std::printf("%s: drawn frame skipped, no video device (%s)\n", program, why.c_str());
    }
    int status = benchratio::Main(argc, argv, pairs);
    front = nullptr;
    window.reset();
    return status;
}

}  // namespace drawnbench
