// Cost of one drawn frame of a lobby-sized scene (200 images, five clipped reels of 15 icons,
// 30 labels) through the scene renderer, against the same draws issued straight to
// SDL_Renderer. Both use SDL's software renderer on the same window.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "DrawnBench.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "support/HeadlessEngine.h"

namespace {

// Describes one scene as plain data, then draws it in two ways through one SDL renderer: Build
// turns it into engine objects for the front end to present, and RawFrame turns it into
// ready-scaled textures and draws them itself. Both benchmarks step the reels' scroll alike. main
// writes the sprite files before either side loads them, and registers the raw benchmark first
// because it leaves in rawNs the time that the other divides by.
constexpr int reels = 5, iconsPerReel = 15, iconKinds = 15, labels = 30;
constexpr float iconSize = 120;
const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// rect is in units of the 1280 x 720 scene and measured from the scene's corner, even for an icon
// in a reel; PlaceAt and RawFrame::Window convert it.
struct Item {
    engine::Rect rect;
    int sprite = -1;  // -1: plain rectangle
    engine::Color color{1, 1, 1, 1};
    int reel = -1;    // inside this reel's clip region
};

struct Scene {
    std::vector<Item> images;
    std::vector<engine::Rect> reelWindows;
    std::vector<std::pair<engine::Rect, std::string>> texts;
};

Scene Describe() {
    Scene s;
    s.images.push_back({{0, 0, 1280, 720}, 0});
    for (int r = 0; r < reels; ++r) {
        engine::Rect window{240 + r * 162.0f, 120, 150, 4 * iconSize};
        s.reelWindows.push_back(window);
        // The strip starts one icon above its window, so scrolling down brings an icon in at the
        // top. Sprite 0 is kept for the background: icon 13 of reel 2 gets 1 + 15 % 14 = 2.
        for (int i = 0; i < iconsPerReel; ++i)
            s.images.push_back({{window.x, window.y - iconSize + i * iconSize, iconSize, iconSize}, 1 + (i + r) % (iconKinds - 1), {1, 1, 1, 1}, r});
    }
    // Buttons, frames and badges around the reels: the rest of the 200.
    for (int i = 0; s.images.size() < 200; ++i) {
        // The background and 75 icons leave 124 items, in rows of 25: rows 0 to 2 lie above the
        // reels at y 10, 46 and 82, rows 3 and 4 below them at 620 and 650.
        float x = 10 + (i % 25) * 50.0f, y = (i / 25) < 3 ? 10 + (i / 25) * 36.0f : 620 + (i / 25 - 3) * 30.0f;
        bool plain = i % 3 == 0;
        s.images.push_back({{x, y, 44, 28}, plain ? -1 : 1 + i % (iconKinds - 1), {0.8f, 0.6f, 0.2f, plain ? 0.7f : 1}});
    }
    for (int i = 0; i < labels; ++i)
        s.texts.push_back({{20 + (i % 6) * 210.0f, 250 + (i / 6) * 70.0f, 200, 40},
                           i % 2 ? "Balance " + std::to_string(1000 * i) : "Spin x" + std::to_string(i)});
    return s;
}

void WriteSprites(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "sprites");
    std::ofstream(dir / "manifest.json") << R"({"sprites":{},"sounds":{}})";
    for (int k = 0; k < iconKinds; ++k) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40 + k * 13, 200 - k * 9, 90 + k * 7, 255));
        SDL_Rect inner{24, 24, 80, 80};
        // SDL_FillRect stores the value without blending, so the middle of the sprite really has
        // an alpha of 160 and drawing has to blend it.
        SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 255, 255, 255, 160));
        IMG_SavePNG(s, (dir / "sprites" / ("s" + std::to_string(k) + ".png")).c_str());
        SDL_FreeSurface(s);
    }
}

engine::GameObject* PlaceAt(engine::Engine& eng, engine::GameObject* parent, engine::Rect r) {
    auto* o = eng.CreateObject("o", parent);
    o->rect.anchorMin = o->rect.anchorMax = o->rect.pivot = {0, 0};
    engine::Rect base = parent ? parent->WorldRect() : engine::Rect{};
    // Positions are relative to the parent, so the parent must be placed first. An icon at (240,
    // 0) in a strip at (240, 120) gets (0, -120).
    o->rect.position = {r.x - base.x, r.y - base.y};
    o->rect.size = {r.w, r.h};
    return o;
}

void Build(engine::Engine& eng, const Scene& s, std::vector<engine::GameObject*>& strips) {
    auto* root = PlaceAt(eng, nullptr, {0, 0, 1280, 720});
    std::vector<engine::GameObject*> strip;
    for (const auto& w : s.reelWindows) {
        auto* window = PlaceAt(eng, root, w);
        window->clipChildren = true;
        // The strip covers its window exactly, so its position starts at (0, 0) and the benchmark
        // can scroll 15 icons by setting one y while the clipping window stays put.
        strip.push_back(PlaceAt(eng, window, w));
    }
    for (const auto& item : s.images) {
        auto* img = PlaceAt(eng, item.reel >= 0 ? strip[item.reel] : root, item.rect)->AddComponent<engine::Image>();
        if (item.sprite >= 0) img->sprite = "s" + std::to_string(item.sprite);
        img->color = item.color;
    }
    for (const auto& [rect, text] : s.texts) PlaceAt(eng, root, rect)->AddComponent<engine::Text>()->text = text;
    strips = strip;
}

// The same frame, issued by hand as a careful software renderer would: each picture scaled
// once to the size it is drawn at, reel icons outside their window left out, the clip set
// only when it changes, straight into the window.
class RawFrame {
public:
    RawFrame(SDL_Renderer* r, const Scene& s, const std::filesystem::path& assets) : ren(r), scene(s) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(ren, &w, &h);
        scale = std::min(w / 1280.0f, h / 720.0f);
        std::vector<SDL_Texture*> files;
        for (int k = 0; k < iconKinds; ++k)
            files.push_back(IMG_LoadTexture(ren, (assets / "sprites" / ("s" + std::to_string(k) + ".png")).c_str()));
        for (const auto& item : s.images) {
            SDL_Rect dst = Window(item.rect, 0);
            // One entry per image, null for a plain rectangle, so that Draw can look it up by the
            // image's index.
            sized.push_back(item.sprite < 0 ? nullptr : Scaled(files[item.sprite], dst.w, dst.h));
        }
        // The scaled copies no longer need these textures; the old pointers remain only as keys in
        // scaled, which is not searched after this constructor.
        for (auto* t : files) SDL_DestroyTexture(t);
        TTF_Init();
        TTF_Font* font = TTF_OpenFont(fontPath, 28);
        for (const auto& [rect, text] : s.texts) {
            // Without the font each label is null, which keeps labels in step with scene.texts;
            // Draw passes over the nulls.
            SDL_Surface* surf = font ? TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255}) : nullptr;
            labels.push_back(surf ? SDL_CreateTextureFromSurface(ren, surf) : nullptr);
            if (surf) SDL_FreeSurface(surf);
        }
        if (font) TTF_CloseFont(font);
    }
    ~RawFrame() {
        // sized is not freed: its pointers belong to scaled, and several images can share one.
        for (auto& [key, t] : scaled) SDL_DestroyTexture(t);
        for (auto* t : labels) SDL_DestroyTexture(t);
        TTF_Quit();
    }
    void Draw(float scroll) {
        SDL_SetRenderTarget(ren, nullptr);
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        int clipped = -1;
        for (std::size_t i = 0; i < scene.images.size(); ++i) {
            const Item& item = scene.images[i];
            SDL_Rect dst = Window(item.rect, item.reel >= 0 ? scroll : 0);
            // At a scale of 1 this leaves four or five of a reel's 15 icons. With scroll 0, icon 0
            // ends at y 120 where the window begins, and touching edges do not count as an
            // intersection.
            if (item.reel >= 0 && !SDL_HasIntersection(&dst, &Clip(item.reel))) continue;
            // Describe keeps each reel's icons together, so a frame changes the clip six times
            // here: once for each reel, and once back to none for the items after them.
            if (item.reel != clipped) {
                SDL_RenderSetClipRect(ren, item.reel < 0 ? nullptr : &Clip(item.reel));
                clipped = item.reel;
            }
            if (item.sprite < 0) {
                SDL_SetRenderDrawColor(ren, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a));
                SDL_RenderFillRect(ren, &dst);
                continue;
            }
            SDL_Texture* t = sized[i];
            SDL_SetTextureColorMod(t, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
            SDL_SetTextureAlphaMod(t, Byte(item.color.a));
            SDL_RenderCopy(ren, t, nullptr, &dst);
        }
        // Labels belong to no reel, and the next Draw assumes with clipped = -1 that no clip is
        // set.
        SDL_RenderSetClipRect(ren, nullptr);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (!labels[i]) continue;
            int w = 0, h = 0;
            SDL_QueryTexture(labels[i], nullptr, nullptr, &w, &h);
            const auto& r = scene.texts[i].first;
            SDL_Rect dst{int((r.x + (r.w - w) / 2) * scale), int((r.y + (r.h - h) / 2) * scale), w, h};
            SDL_RenderCopy(ren, labels[i], nullptr, &dst);
        }
        SDL_RenderPresent(ren);
    }

private:
    static Uint8 Byte(float v) { return static_cast<Uint8>(v * 255 + 0.5f); }
    SDL_Rect Window(const engine::Rect& r, float dy) const {
        return {int(r.x * scale), int((r.y + dy) * scale), int(r.w * scale), int(r.h * scale)};
    }
    const SDL_Rect& Clip(int reel) {
        if (clips.empty())
            for (const auto& w : scene.reelWindows) clips.push_back(Window(w, 0));
        return clips[static_cast<std::size_t>(reel)];
    }
    SDL_Texture* Scaled(SDL_Texture* file, int w, int h) {
        auto key = std::make_tuple(file, w, h);
        if (auto it = scaled.find(key); it != scaled.end()) return it->second;
        SDL_Texture* t = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        // Without blending, the copy replaces the new texture's undefined pixels, alpha included.
        // The copy itself is blended when Draw puts it in the window, by the mode set below.
        SDL_SetTextureBlendMode(file, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(ren, t);
        SDL_RenderCopy(ren, file, nullptr, nullptr);
        SDL_SetRenderTarget(ren, nullptr);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return scaled[key] = t;
    }
    SDL_Renderer* ren;
    // Held by reference, so the Scene must outlive this object.
    const Scene& scene;
    // Inside this class labels means these textures and hides the constant of that name.
    std::vector<SDL_Texture*> sized, labels;
    std::vector<SDL_Rect> clips;
    std::map<std::tuple<SDL_Texture*, int, int>, SDL_Texture*> scaled;
    float scale = 1;
};

// The window, the scene's engine on it (the core's directory holds its data and the written
// sprites), and the raw frame on the same renderer.
struct Fixture {
    // Members are destroyed in reverse order, so on an early return from main raw goes before
    // core, and core before the window.
    std::unique_ptr<platform::SdlFrontEnd> front;
    support::HeadlessEngine core{"bench-render", {.quiet = true}};
    Scene scene = Describe();
    std::vector<engine::GameObject*> strips;
    std::unique_ptr<RawFrame> raw;
};
Fixture* fx = nullptr;
// Stays 0 if a filter leaves out the raw benchmark; the ratio is then not reported.
double rawNs = 0;

double NsPerFrame(benchmark::State& state, std::chrono::steady_clock::duration spent) {
    return std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(state.iterations());
}

void BM_RawSdlFrame(benchmark::State& state) {
    float scroll = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Steps 7, 14 and so on to 126, then 0: a cycle of 19 frames that covers just over one
        // icon's height.
        scroll = scroll > iconSize ? 0 : scroll + 7;
        fx->raw->Draw(scroll);
    }
    rawNs = NsPerFrame(state, std::chrono::steady_clock::now() - start);
}

void BM_SceneRendererFrame(benchmark::State& state) {
    float scroll = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scroll = scroll > iconSize ? 0 : scroll + 7;
        for (auto* strip : fx->strips) strip->rect.position.y = scroll;
        fx->front->Present(*fx->core.eng);
    }
    double ours = NsPerFrame(state, std::chrono::steady_clock::now() - start);
    if (rawNs > 0) state.counters["ratio_vs_raw"] = ours / rawNs;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // SDL reads these settings as it starts, so they come before Create. The final 0 keeps a value
    // already in the environment.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Fixture f;
    std::string error;
    f.front = platform::SdlFrontEnd::Create(&error);
    if (!f.front) {
        std::printf("render_frame: skipped, no video device (%s)\n", error.c_str());
        return 0;
    }
    const std::filesystem::path assets = f.core.root / "assets";
    WriteSprites(assets);
    f.core.StartEngine(f.front->MakePlatform());
    f.core.eng->assets().Load(assets.string());
    Build(*f.core.eng, f.scene, f.strips);
    SDL_Renderer* ren = drawnbench::WindowRenderer();
    if (!ren) {
        std::printf("render_frame: skipped, no renderer\n");
        return 0;
    }
    f.raw = std::make_unique<RawFrame>(ren, f.scene, assets);
    fx = &f;
    benchmark::RegisterBenchmark("BM_RawSdlFrame", BM_RawSdlFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SceneRendererFrame", BM_SceneRendererFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The raw frame's textures belong to the window's renderer, so they go first; the engine runs
    // on the front end's platform, so it closes before the front end does.
    f.raw.reset();
    f.core.Close();
    f.front.reset();
    return 0;
}
