// One headless frame of the slot's reel side while all five reels roll (the real reel scene
// and controller), against the same work done on plain arrays: five strip positions moved
// and wrapped, each strip cell that has left the window given a fresh symbol. Also the heap allocations per
// rolling frame, counted with a replaced operator new.
//
// With a video device (Xvfb will do) also the drawn 1280 x 720 frame of the whole slot scene
// while the reels roll, update and draw through SDL's software renderer, against the same
// images and labels issued straight to SDL_Renderer. Without one that pair is skipped.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "DrawnBench.h"
#include "RatioMain.h"
#include "app/reels/SlotMachineController.h"
#include "app/slot/WebSocketManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scenes/TorvanReels.h"
#include "support/HeadlessApp.h"

namespace {

constexpr double dt = 1.0 / 60;
// Reel 0 lands at frame 24 of a spin: frames 1 to 23 have all five reels rolling.
constexpr int rollingFrames = 23;

// A reel scene on its own engine and data folder: entered, its reels are the controller's
// single instance, and each spin is finished and the next started outside the timed frames.
struct ReelWorld : support::HeadlessApp {
    SlotMachineController* reels = nullptr;

    ReelWorld(const std::string& name, engine::Platform platform) : HeadlessApp(name, {.quiet = true}) {
        StartEngine(std::move(platform));
    }
    void Enter(const std::string& scene) {
        eng->LoadScene(scene);
        Frames(3);
        reels = SlotMachineController::Instance;
    }
    // Lets the spin finish and starts the next, outside the timed frames.
    void NextSpin() {
        Until([&] { return !reels->isRolling && reels->rollFinished; }, 60);
        reels->StartRoll();
    }
};

struct SlotWorld : ReelWorld {
    SlotWorld() : ReelWorld("bench-slot", platform::MakeHeadlessPlatform()) {
        eng->RegisterScene("Slot", [](engine::Engine& e) {
            // The manager is only read by the reels here; hidden, it does not connect.
            engine::GameObject* managerRoot = scenes::Root(e, "WebSocketManager");
            managerRoot->SetActive(false);
            auto* manager = managerRoot->AddComponent<WebSocketManager>();
            manager->LatestMatrix = net::Grid(5, 4);
            WebSocketManager::Instance = manager;
            scenes::BuildTorvanReels(e, scenes::Root(e, "Canvas"));
        });
        Enter("Slot");
    }
};

// Times rolling frames only: each spin is finished and the next started untimed. `after`
// runs inside the timed part after each frame (drawing it, for the drawn benchmark).
template <class World, class After>
void TimeRollingFrames(benchmark::State& state, World& w, After after) {
    w.NextSpin();
    int frame = 0;
    long counted = 0, frames = 0;
    for (auto _ : state) {
        if (++frame > rollingFrames) {
            state.PauseTiming();
            w.NextSpin();
            frame = 1;
            state.ResumeTiming();
        }
        long before = benchalloc::Now();
        w.eng->Frame(dt);
        after();
        counted += benchalloc::Now() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(counted) / static_cast<double>(frames);
}

void BM_SlotRollingFrame(benchmark::State& state) {
    SlotWorld w;
    TimeRollingFrames(state, w, [] {});
}
BENCHMARK(BM_SlotRollingFrame)->Unit(benchmark::kMicrosecond);

// The same per-frame work on plain data: five strip positions moved and wrapped one loop up,
// and each strip cell that has left the window given a fresh symbol (icons 0 to 3 and their
// copies 11 to 14 together).
void BM_RawRollingFrame(benchmark::State& state) {
    constexpr int strips = 5, icons = 15, cells = 11, pictures = 13;
    constexpr float pitch = 150, window = 600, loop = 1650, speed = 2400;
    std::array<std::string, pictures> table;
    for (int s = 0; s < pictures; ++s) table[static_cast<std::size_t>(s)] = "symbol_" + std::to_string(100 + s).substr(1);
    std::array<std::array<std::string, icons>, strips> sprites{};
    std::array<std::array<float, icons>, strips> widths{};
    std::array<float, strips> y{};
    std::array<unsigned, strips> seen{};
    y.fill(pitch);
    std::mt19937_64 gen(1);
    std::uniform_int_distribution<int> pick(0, pictures - 1);
    auto shown = [&](int k, float at) { return k * pitch < at + window && (k + 1) * pitch > at; };
    for (auto _ : state) {
        for (int r = 0; r < strips; ++r) {
            y[r] -= static_cast<float>(dt) * speed;
            while (y[r] <= 0) y[r] += loop;
            for (int c = 0; c < cells; ++c) {
                const unsigned bit = 1u << c;
                if (shown(c, y[r]) || (c < 4 && shown(c + cells, y[r]))) {
                    seen[r] |= bit;
                } else if (seen[r] & bit) {
                    seen[r] &= ~bit;
                    const int a = pick(gen);
                    const float w = a == 2 ? 125 : 150;
                    sprites[r][c] = table[static_cast<std::size_t>(a)];
                    widths[r][c] = w;
                    if (c < 4) {
                        sprites[r][c + cells] = table[static_cast<std::size_t>(a)];
                        widths[r][c + cells] = w;
                    }
                }
            }
        }
        benchmark::DoNotOptimize(y);
        benchmark::DoNotOptimize(sprites);
        benchmark::DoNotOptimize(widths);
    }
}
BENCHMARK(BM_RawRollingFrame)->Unit(benchmark::kMicrosecond);

// ---- The drawn frame ----

platform::SdlFrontEnd* front = nullptr;
std::string assetsDir;
const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The whole "Torvan" scene; its game-server controller stays hidden so that it never
// connects, and the loading cover is lifted as a connection would.
struct DrawnSlot : ReelWorld {
    DrawnSlot() : ReelWorld("bench-slot-drawn", front->MakePlatform()) {
        eng->assets().Load(assetsDir);
        eng->RegisterScene("Torvan", [](engine::Engine& e) {
            scenes::BuildTorvan(e);
            for (auto* root : e.Roots())
                if (root->name == "WebSocketManager") root->SetActive(false);
            auto* manager = e.FindComponents<WebSocketManager>().front();
            WebSocketManager::Instance = manager;  // the reels read it; hidden, it never starts
            manager->LatestMatrix = net::Grid(5, 4);
            manager->loadingScreen->SetActive(false);
            manager->ConnectingUI->SetActive(false);
        });
        Enter("Torvan");
    }
};

void BM_SlotDrawnFrame(benchmark::State& state) {
    DrawnSlot w;
    TimeRollingFrames(state, w, [&] { front->Present(*w.eng); });
}

// A big-win celebration drawn whole frame after frame: its panel over the slot, the rays
// turning, the amount counting up. Each frame is timed on its own: the median, the slowest and
// how many took longer than a 60 Hz frame (16.7 ms).
void BM_SlotCelebrationFrame(benchmark::State& state) {
    DrawnSlot w;
    w.eng->Frame(dt);
    auto* reels = w.reels;
    reels->BigWinPanel->SetActive(true);
    reels->BigWinAnimation->rect.scale = {1, 1, 1};
    std::vector<double> ms;
    ms.reserve(4096);
    int amount = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        amount += 37;
        reels->BigWinText->text = std::to_string(amount);
        w.eng->Frame(dt);
        front->Present(*w.eng);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["over_16_7ms"] =
        static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 1000.0 / 60));
}

// One draw of the snapshot: a texture (or a plain label) at a window rectangle, clipped.
struct RawDraw {
    SDL_Texture* texture = nullptr;
    SDL_Rect dst{};
    SDL_Rect clip{};
    bool clipped = false;
    bool moves = false;  // an icon on a strip
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

Uint8 Byte(float v) { return static_cast<Uint8>(v * 255 + 0.5f); }

// The same frame issued by hand: every shown image and label of a rolling frame of the
// scene, taken once, with its labels rendered beforehand. As a careful hand-written software
// renderer would, it scales each picture once to the size it is drawn at, copies opaque
// pictures without blending, leaves out the strip icons outside their reel window, sets the
// clip only when it changes, and draws straight into the window.
class RawSlotFrame {
public:
    RawSlotFrame(SDL_Renderer* r, engine::Engine& eng) : ren(r) {
        TTF_Init();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(ren, &w, &h);
        scale = std::min(w / 1280.0f, h / 720.0f);
        for (auto* root : eng.Roots()) Collect(eng, *root, nullptr, false);
    }
    ~RawSlotFrame() {
        for (auto& [key, t] : scaled) SDL_DestroyTexture(t);
        for (auto& [name, f] : files) SDL_FreeSurface(f);
        for (auto* t : labels) SDL_DestroyTexture(t);
        for (auto& [size, f] : fonts) TTF_CloseFont(f);
        TTF_Quit();
    }
    void Draw(float scroll) {
        SDL_SetRenderTarget(ren, nullptr);
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        const SDL_Rect* clip = nullptr;
        SDL_RenderSetClipRect(ren, nullptr);
        for (const auto& d : draws) {
            SDL_Rect dst = d.dst;
            if (d.moves) dst.y += static_cast<int>(scroll * scale);
            if (d.clipped && !SDL_HasIntersection(&dst, &d.clip)) continue;
            const SDL_Rect* want = d.clipped ? &d.clip : nullptr;
            if (want != clip) {
                SDL_RenderSetClipRect(ren, want);
                clip = want;
            }
            SDL_SetTextureBlendMode(d.texture, d.blend);
            SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(d.texture, d.color.a);
            SDL_RenderCopy(ren, d.texture, nullptr, &dst);
        }
        SDL_RenderSetClipRect(ren, nullptr);
        SDL_RenderPresent(ren);
    }
    std::size_t Count() const { return draws.size(); }

private:
    SDL_FRect Window(const engine::Rect& r) const { return {r.x * scale, r.y * scale, r.w * scale, r.h * scale}; }
    SDL_Surface* File(engine::Engine& eng, const std::string& sprite) {
        auto it = files.find(sprite);
        if (it != files.end()) return it->second;
        SDL_Surface* loaded = IMG_Load(eng.assets().SpritePath(sprite).c_str());
        SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        return files[sprite] = argb;
    }
    static bool Opaque(SDL_Surface* s) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if ((static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] >> 24) != 0xFF) return false;
        return true;
    }
    // The picture scaled once to w x h.
    SDL_Texture* Scaled(SDL_Surface* file, int w, int h) {
        auto key = std::make_tuple(file, w, h);
        if (auto it = scaled.find(key); it != scaled.end()) return it->second;
        SDL_Texture* source = SDL_CreateTextureFromSurface(ren, file);
        SDL_Texture* t = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(ren, t);
        SDL_RenderCopy(ren, source, nullptr, nullptr);
        SDL_SetRenderTarget(ren, nullptr);
        SDL_DestroyTexture(source);
        return scaled[key] = t;
    }
    void Collect(engine::Engine& eng, engine::GameObject& o, const SDL_Rect* clip, bool onStrip) {
        if (!o.activeInHierarchy()) return;
        engine::Rect r = o.WorldRect();
        auto* image = o.GetComponent<engine::Image>();
        if (image && !image->sprite.empty() && image->color.a > 0) AddImage(eng, *image, Window(r), clip, onStrip);
        auto* text = o.GetComponent<engine::Text>();
        if (text && !text->text.empty()) AddLabel(*text, r, clip);
        SDL_Rect own{};
        if (o.clipChildren) {
            SDL_FRect f = Window(r);
            own = {int(f.x), int(f.y), int(f.w), int(f.h)};
            clip = &own;
        }
        const auto& strips = SlotMachineController::Instance->contentTransforms;
        bool strip = onStrip || std::find(strips.begin(), strips.end(), &o) != strips.end();
        for (const auto& child : o.children()) Collect(eng, *child, clip, strip);
    }
    void AddImage(engine::Engine& eng, const engine::Image& image, SDL_FRect f, const SDL_Rect* clip, bool moves) {
        SDL_Surface* file = File(eng, image.sprite);
        SDL_Rect dst{int(f.x), int(f.y), int(f.w), int(f.h)};
        if (!file || dst.w <= 0 || dst.h <= 0) return;
        SDL_Texture* t = Scaled(file, dst.w, dst.h);
        const engine::Color& c = image.color;
        bool solid = Byte(c.a) == 255 && Opaque(file);
        Add({t, dst, clip ? *clip : SDL_Rect{}, clip != nullptr, moves, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
             solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND});
    }
    void AddLabel(const engine::Text& text, const engine::Rect& r, const SDL_Rect* clip) {
        TTF_Font* font = Font(std::max(8, int(text.fontSize * scale)));
        SDL_Surface* surf = font ? TTF_RenderUTF8_Blended(font, text.text.c_str(), {255, 255, 255, 255}) : nullptr;
        if (!surf) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(ren, surf);
        SDL_FRect win = Window(r);
        SDL_Rect dst{int(win.x + (win.w - surf->w) / 2), int(win.y + (win.h - surf->h) / 2), surf->w, surf->h};
        SDL_FreeSurface(surf);
        labels.push_back(t);
        const engine::Color& c = text.color;
        Add({t, dst, clip ? *clip : SDL_Rect{}, clip != nullptr, false, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}});
    }
    TTF_Font* Font(int size) {
        auto it = fonts.find(size);
        if (it != fonts.end()) return it->second;
        return fonts[size] = TTF_OpenFont(fontPath, size);
    }
    void Add(const RawDraw& d) {
        if (d.texture) draws.push_back(d);
    }

    SDL_Renderer* ren;
    std::vector<RawDraw> draws;
    std::map<std::string, SDL_Surface*> files;
    std::map<std::tuple<SDL_Surface*, int, int>, SDL_Texture*> scaled;
    std::map<int, TTF_Font*> fonts;
    std::vector<SDL_Texture*> labels;
    float scale = 1;
};

// The raw frame also moves five strip positions, as the reels' update does.
void BM_RawDrawnFrame(benchmark::State& state) {
    DrawnSlot w;
    w.NextSpin();
    w.eng->Frame(dt);
    SDL_Renderer* ren = drawnbench::WindowRenderer();
    if (!ren) {
        state.SkipWithError("no renderer");
        return;
    }
    RawSlotFrame raw(ren, *w.eng);
    std::array<float, 5> y{};
    y.fill(1650);
    float scroll = 0;
    for (auto _ : state) {
        for (auto& v : y) {
            v -= static_cast<float>(dt) * 300;
            if (v <= 0) v = 1650;
        }
        scroll = scroll > 150 ? 0 : scroll + 5;
        raw.Draw(scroll);
        benchmark::DoNotOptimize(y);
    }
    state.counters["draws"] = static_cast<double>(raw.Count());
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetStdout(false);
    std::string why;
    std::unique_ptr<platform::SdlFrontEnd> window;
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) window = platform::SdlFrontEnd::Create(&why);
    else why = "no display";
    assetsDir = drawnbench::AssetsDir();
    return drawnbench::MainWithWindow(argc, argv, "slot_frame", std::move(window), why, front,
                                      {{"BM_SlotDrawnFrame", BM_SlotDrawnFrame},
                                       {"BM_RawDrawnFrame", BM_RawDrawnFrame},
                                       {"BM_SlotCelebrationFrame", BM_SlotCelebrationFrame}},
                                      {{"BM_SlotRollingFrame", "BM_RawRollingFrame"},
                                       {"BM_SlotDrawnFrame", "BM_RawDrawnFrame"}});
}
