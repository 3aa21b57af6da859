#include "platform/sdl/SdlContext.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/AsciiText.h"
#include "engine/Log.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace platform {
namespace {

constexpr engine::Vec2 landscapeCanvas{1280, 720};
constexpr engine::Vec2 portraitCanvas{720, 1280};

std::string Reason(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// A software-rendered window surface is otherwise pushed to the screen through a second, GL
// renderer; without a GPU that costs more than drawing the frame. Drivers with a surface of
// their own show it directly. Only window surfaces are affected, and the environment's
// SDL_FRAMEBUFFER_ACCELERATION still wins.
void PreferNativeWindowSurface(const char* driver) {
    if (!driver || (SDL_strcmp(driver, "x11") != 0 && SDL_strcmp(driver, "offscreen") != 0)) return;
    // Has to be set before CreateRenderer, because the software renderer asks for the window
    // surface while it is being created.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// The GL renderer string of the renderer's context, lower case; empty for other back ends.
std::string GlRendererName(SDL_Renderer* ren) {
    SDL_RendererInfo info;
    // Six letters are compared, so "opengl", "opengles" and "opengles2" all match.
    if (SDL_GetRendererInfo(ren, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    // glGetString answers for the current context, which is the one the new renderer has just
    // made.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned glRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(glRenderer) : nullptr;
    return engine::ToLowerAscii(name ? reinterpret_cast<const char*>(name) : "");
}

// Expects a lower-case name. The empty name of a back end other than GL matches nothing, so Auto
// keeps that renderer.
bool IsSoftwareRasteriser(const std::string& glName) {
    return glName.find("llvmpipe") != std::string::npos || glName.find("softpipe") != std::string::npos ||
           glName.find("software rasterizer") != std::string::npos;
}

// The accelerated renderer's GL name, lower case, as casino-gl-probe (beside this program)
// reports it; nullopt when it cannot tell. Asked in a process of its own: a GL renderer made
// and dropped here would leave Mesa and LLVM mapped for good (127 MB in the lobby, against
// 56 MB with software chosen outright).
std::optional<std::string> ProbeGlRendererName() {
    std::error_code ec;
    std::filesystem::path probe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "casino-gl-probe";
    if (ec || !std::filesystem::exists(probe, ec)) return std::nullopt;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string path = probe.string();
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string name;
    bool done = false;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (spawned == 0 && !done && std::chrono::steady_clock::now() < until) {
        pollfd ready{out[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        char buffer[256];
        long got = ::read(out[0], buffer, sizeof buffer);
        if (got <= 0) done = true;
        else name.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    if (spawned != 0) return std::nullopt;
    if (!done) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!done || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return engine::ToLowerAscii(name);
}

SDL_Renderer* CreateRenderer(SDL_Window* win, RendererChoice choice) {
    if (choice == RendererChoice::Software) return SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    std::optional<std::string> probed;
    if (choice == RendererChoice::Auto) probed = ProbeGlRendererName();
    if (probed && IsSoftwareRasteriser(*probed)) {
        engine::Log::Info("Renderer: software (the accelerated one is " + *probed + ")");
        return SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!ren || choice == RendererChoice::Accelerated || probed) return ren;
    // No probe to ask: look at the renderer itself (its GL stack then stays loaded).
    std::string glName = GlRendererName(ren);
    if (!IsSoftwareRasteriser(glName)) return ren;
    SDL_DestroyRenderer(ren);
    engine::Log::Info("Renderer: software (the accelerated one is " + glName + ")");
    return SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

std::shared_ptr<SdlContext> SdlContext::Open(std::string* error, RendererChoice choice) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = Reason("Cannot open a window (SDL video)");
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a user asked for a
    // window, so that is a failure unless the driver was chosen on purpose.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    // With SDL_VIDEODRIVER unset, ending up on "offscreen" fails here; with
    // SDL_VIDEODRIVER=offscreen it goes on. No context exists yet, so the subsystems are released
    // by hand.
    if (invisible && !(chosen && SDL_strcmp(chosen, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error) *error = "no display to open a window on";
        return nullptr;
    }
    // From here the destructor undoes whatever was set up.
    std::shared_ptr<SdlContext> ctx(new SdlContext());
    // SDL reads this hint when a texture is created, so it is set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    ctx->win = SDL_CreateWindow("Casino", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!ctx->win) {
        if (error) *error = Reason("Cannot open a window");
        return nullptr;
    }
    PreferNativeWindowSurface(driver);
    ctx->ren = CreateRenderer(ctx->win, choice);
    if (!ctx->ren) {
        if (error) *error = Reason("Cannot create a renderer");
        return nullptr;
    }
    SDL_RendererInfo info;
    // Asked from the renderer, not derived from the choice: the accelerated path demands no such
    // flag, so SDL may settle on its software back end there too. DrawsToWindow depends on this
    // answer.
    ctx->softwareRenderer = SDL_GetRendererInfo(ctx->ren, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL starts with blending off for fills. Present counts on this mode and restores it after
    // clearing a region.
    SDL_SetRenderDrawBlendMode(ctx->ren, SDL_BLENDMODE_BLEND);
    // Missing fonts or PNG support are logged but do not stop the window from opening. The two
    // flags also tell the destructor which libraries to quit.
    ctx->ttfStarted = TTF_Init() == 0;
    if (!ctx->ttfStarted) engine::Log::Error(Reason("Font engine unavailable"));
    ctx->imgStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!ctx->imgStarted) engine::Log::Error(Reason("PNG decoder unavailable"));
    ctx->fontSet = std::make_unique<FontSet>(ctx->ttfStarted);
    ctx->spriteCache = std::make_unique<SpriteCache>(ctx->ren);
    // The text cache keeps a reference to the font set, so the fonts are made first and destroyed
    // after it.
    ctx->textCache = std::make_unique<TextCache>(ctx->ren, *ctx->fontSet);
    // Landscape matches the initial value of the rule; on a small desktop this also shrinks the
    // window just created.
    ctx->FitWindow(landscapeCanvas);
    // SDL turns the screen saver off by default, while screenSleep starts out true; this brings
    // the two into line.
    SDL_EnableScreenSaver();
    return ctx;
}

// Also runs for a context that Open gave up on halfway, hence the checks on each handle and flag.
// SDL video is up in either case.
SdlContext::~SdlContext() {
    // Textures before the renderer, fonts before the font engine.
    textCache.reset();
    spriteCache.reset();
    fontSet.reset();
    if (frame) SDL_DestroyTexture(frame);
    if (ren) SDL_DestroyRenderer(ren);
    if (win) SDL_DestroyWindow(win);
    if (imgStarted) IMG_Quit();
    if (ttfStarted) TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

engine::Vec2 SdlContext::CanvasSize() const {
    if (rule == engine::OrientationRule::PortraitOnly) return portraitCanvas;
    if (rule == engine::OrientationRule::LandscapeOnly) return landscapeCanvas;
    int w = 0, h = 0;
    SDL_GetWindowSize(win, &w, &h);
    // A square window counts as landscape: 800x800 gives 1280x720, 800x900 gives 720x1280.
    return h > w ? portraitCanvas : landscapeCanvas;
}

void SdlContext::ApplyRule() {
    if (rule == engine::OrientationRule::FreeRotation) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(win, &w, &h);
    bool tall = h > w;
    bool wantTall = rule == engine::OrientationRule::PortraitOnly;
    // A window that already has the right orientation keeps the size the user gave it. A square
    // one is refitted for portrait but left alone for landscape.
    if (tall != wantTall) FitWindow(CanvasSize());
}

// Gives the window the canvas size, scaled down evenly if the desktop is too small and never
// scaled up. With 1366x700 usable, the landscape scale is min(1, 1.067, 0.972), so the window
// becomes 1244x700. If the display is unknown the first one is used, and without usable bounds the
// scale stays 1.
void SdlContext::FitWindow(engine::Vec2 canvas) {
    SDL_Rect usable{0, 0, 0, 0};
    float scale = 1;
    int display = std::max(0, SDL_GetWindowDisplayIndex(win));
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0f, usable.w / canvas.x, usable.h / canvas.y});
    int w = static_cast<int>(std::lround(canvas.x * scale));
    int h = static_cast<int>(std::lround(canvas.y * scale));
    SDL_SetWindowSize(win, w, h);
    SDL_SetWindowPosition(win, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void SdlContext::OutputSize(int& w, int& h) const {
    // Pixels when the renderer can tell, otherwise window points.
    if (SDL_GetRendererOutputSize(ren, &w, &h) != 0) SDL_GetWindowSize(win, &w, &h);
}

CanvasTransform SdlContext::Transform() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return CanvasTransform::Fit(CanvasSize(), w, h);
}

engine::Vec2 SdlContext::MouseToCanvas(int x, int y) const {
    // Mouse positions are in window points; the renderer may have more pixels (high DPI).
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(win, &pointsW, &pointsH);
    OutputSize(pixelsW, pixelsH);
    // A window 1280 points wide with 2560 pixels gives a factor of 2, so mouse x 100 becomes pixel
    // 200. A window without width or height takes factor 1 instead of dividing by zero.
    float rx = pointsW > 0 ? static_cast<float>(pixelsW) / pointsW : 1;
    float ry = pointsH > 0 ? static_cast<float>(pixelsH) / pointsH : 1;
    return Transform().ToCanvas({x * rx, y * ry});
}

// False before the first frame, and after a resize until the next frame is marked, because the
// kept pixels no longer fit the window.
bool SdlContext::HasFrame() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return framePresented && w == presentedW && h == presentedH;
}

void SdlContext::MarkPresented() {
    OutputSize(presentedW, presentedH);
    framePresented = true;
}

// While the output size stays the same this returns the same texture with its old pixels, which is
// what lets Present repaint only a region. After a size change the new texture has no defined
// content, but HasFrame is then false as well and the whole frame is drawn.
SDL_Texture* SdlContext::FrameTarget() {
    int w = 0, h = 0;
    OutputSize(w, h);
    if (frame && w == frameW && h == frameH) return frame;
    if (frame) SDL_DestroyTexture(frame);
    // SDL refuses a texture of zero size, so at least 1x1 is made. The unclamped size is
    // remembered, so the comparison above still matches on the next call.
    frame = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1));
    frameW = w;
    frameH = h;
    if (!frame) engine::Log::Error(Reason("Cannot create the frame texture"));
    return frame;
}

}  // namespace platform
