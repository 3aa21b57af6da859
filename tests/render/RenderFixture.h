#pragma once
// A real window (under Xvfb in CI) with an engine on the SDL platform, a temporary asset
// folder in the core's directory, and screenshots read back as pixels. Skips when no window can be opened.
// Set CASINO_RENDER_SHOTS=DIR to keep every screenshot for a look.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "support/EngineTest.h"

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool Near(Rgba o, int tolerance = 6) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    friend std::ostream& operator<<(std::ostream& os, Rgba c) {
        return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
    }
};

// A read-back frame; points are given on the design canvas.
class Shot {
public:
    Shot(std::vector<std::uint32_t> pixels, int width, int height, std::function<engine::Vec2(engine::Vec2)> map)
        : px(std::move(pixels)), w(width), h(height), toWindow(std::move(map)) {}
    int Width() const { return w; }
    int Height() const { return h; }
    Rgba Window(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return {};
        std::uint32_t p = px[static_cast<std::size_t>(y) * w + x];
        return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF), int(p >> 24)};
    }
    Rgba At(engine::Vec2 canvas) const {
        engine::Vec2 p = toWindow(canvas);
        return Window(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Pixels inside a canvas rectangle that are not near the given colour.
    int CountUnlike(const engine::Rect& canvas, Rgba background) const {
        engine::Vec2 a = toWindow({canvas.x, canvas.y}), b = toWindow({canvas.x + canvas.w, canvas.y + canvas.h});
        int n = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                if (!Window(x, y).Near(background, 20)) ++n;
        return n;
    }
    // Canvas length of the run of pixels near the colour along a canvas row, from x0.
    float RunLength(float x0, float y, float maxLength, Rgba colour) const {
        engine::Vec2 start = toWindow({x0, y}), end = toWindow({x0 + maxLength, y});
        int n = 0;
        for (int x = static_cast<int>(start.x); x < static_cast<int>(end.x) && Window(x, int(start.y)).Near(colour); ++x) ++n;
        return n * maxLength / (end.x - start.x);
    }

private:
    std::vector<std::uint32_t> px;
    int w, h;
    std::function<engine::Vec2(engine::Vec2)> toWindow;
};

// On the headless core, or on the headless app for a test of the whole client; either runs
// on the window's platform. Every frame the core steps is one as main() runs it: the window's
// events first, the drawing after.
template <class Core>
class RenderTestOn : public support::HeadlessTest<Core> {
protected:
    RenderTestOn() : support::HeadlessTest<Core>(false) {}

    void SetUp() override {
        // Tests need the mixer's channels, not a speaker.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        front = platform::SdlFrontEnd::Create(&error);
        if (!front) GTEST_SKIP() << "no window: " << error;
        std::filesystem::create_directories(assets() / "sprites");
        std::filesystem::create_directories(assets() / "sounds");
        std::ofstream(assets() / "manifest.json") << R"({"sprites":{},"sounds":{}})";
        this->beforeFrame = [this] { front->PumpEvents(*this->eng); };
        this->afterFrame = [this] { front->Present(*this->eng); };
        this->StartEngine(front->MakePlatform());
        this->eng->assets().Load(assets().string());
    }
    void TearDown() override {
        // The engine ends before the window it draws in.
        support::HeadlessTest<Core>::TearDown();
        front.reset();
    }

    std::filesystem::path assets() const { return this->root / "assets"; }

    Shot Capture() {
        std::string file = (this->root / ("shot-" + std::to_string(++shots) + ".png")).string();
        EXPECT_TRUE(front->Screenshot(file));
        if (const char* keep = std::getenv("CASINO_RENDER_SHOTS")) {
            auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::filesystem::copy_file(file,
                                       std::filesystem::path(keep) / (std::string(info->test_suite_name()) + "-" +
                                                                      info->name() + "-" + std::to_string(shots) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        SDL_Surface* loaded = IMG_Load(file.c_str());
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        if (loaded) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
            w = argb->w;
            h = argb->h;
            pixels.resize(static_cast<std::size_t>(w) * h);
            for (int y = 0; y < h; ++y)
                std::memcpy(&pixels[static_cast<std::size_t>(y) * w], static_cast<char*>(argb->pixels) + y * argb->pitch,
                            static_cast<std::size_t>(w) * 4);
            SDL_FreeSurface(argb);
        }
        return Shot(std::move(pixels), w, h, [this](engine::Vec2 p) { return front->WindowPoint(p); });
    }

    // An object at a canvas rectangle (top-left anchored) inside parent.
    engine::GameObject* Place(const std::string& name, engine::GameObject* parent, engine::Rect r) {
        auto* o = this->eng->CreateObject(name, parent);
        o->rect.anchorMin = o->rect.anchorMax = {0, 0};
        o->rect.pivot = {0, 0};
        engine::Rect base = parent ? parent->WorldRect() : engine::Rect{};
        o->rect.position = {r.x - base.x, r.y - base.y};
        o->rect.size = {r.w, r.h};
        return o;
    }
    engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Rect r, engine::Color c) {
        engine::GameObject* o = Place(name, parent, r);
        auto* img = o->AddComponent<engine::Image>();
        img->color = c;
        return img;
    }
    engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Rect r, const std::string& text,
                        engine::Color c = {1, 1, 1, 1}) {
        engine::GameObject* o = Place(name, parent, r);
        auto* label = o->AddComponent<engine::Text>();
        label->text = text;
        label->color = c;
        return label;
    }
    // A sprite file under the asset root; colour(x, y) gives each pixel as 0xAARRGGBB.
    void WriteSprite(const std::string& name, int w, int h, const std::function<std::uint32_t(int, int)>& colour) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = colour(x, y);
        IMG_SavePNG(s, (assets() / "sprites" / (name + ".png")).c_str());
        SDL_FreeSurface(s);
    }

    std::unique_ptr<platform::SdlFrontEnd> front;
    int shots = 0;
};

using RenderTest = RenderTestOn<support::HeadlessEngine>;
