/*
 * Draws the engine's scene into an SDL window and redraws only what changed. Present records the
 * drawing operations first, compares them with those last committed, and then draws nothing, one
 * rectangle or the whole frame. The outcome is kept in State, where WaitIdle reads it to choose
 * between sleeping and normal pacing, so it belongs after Present. The SdlContext in State is
 * shared with the services from MakePlatform.
 */
#include "platform/sdl/SdlFrontEnd.h"

#include <SDL_image.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/DamageTracker.h"
#include "platform/sdl/EventPump.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClientWindow.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/TextCache.h"

namespace platform {

struct SdlFrontEnd::State {
    explicit State(std::shared_ptr<SdlContext> context)
        : ctx(std::move(context)), renderer(*ctx), events(*ctx, renderer) {}
    // Declared first because renderer and events are built from *ctx, and so destroyed last, after
    // both of them.
    std::shared_ptr<SdlContext> ctx;
    SceneRenderer renderer;
    EventPump events;
    FramePacer pacer;
    DamageTracker damage;
    // Filled by the recording pass of Present and then committed as the picture on screen.
    DrawOps next;
    int redrawn = 0;
    Damage::Kind last = Damage::Kind::None;
};

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(std::string* error, RendererChoice choice) {
    auto ctx = SdlContext::Open(error, choice);
    if (!ctx) return nullptr;
    return std::unique_ptr<SdlFrontEnd>(new SdlFrontEnd(std::make_unique<State>(std::move(ctx))));
}

SdlFrontEnd::SdlFrontEnd(std::unique_ptr<State> s) : state(std::move(s)) {}

SdlFrontEnd::~SdlFrontEnd() = default;

engine::Platform SdlFrontEnd::MakePlatform() {
    engine::Platform p;
    p.screen = std::make_unique<SdlScreen>(state->ctx);
    p.audio = std::make_unique<SdlAudio>(state->ctx);
    p.clipboard = std::make_unique<SdlClipboard>(state->ctx);
    p.links = std::make_unique<SdlLinkOpener>(state->ctx);
    p.text = std::make_unique<SdlTextMeasure>(state->ctx);
    p.webViews = std::make_unique<DesktopWebViews>(DesktopWebViews::DefaultProgram(), ClientWindowOf(state->ctx));
    return p;
}

bool SdlFrontEnd::PumpEvents(engine::Engine& engine) { return state->events.Pump(engine); }

// Draw runs twice: with a list it only records, with a null list it paints, limited to the region
// if there is one.
void SdlFrontEnd::Present(engine::Engine& engine) {
    SdlContext& ctx = *state->ctx;
    SDL_Renderer* ren = ctx.renderer();
    SDL_Texture* frame = ctx.DrawsToWindow() ? nullptr : ctx.FrameTarget();
    // Returning before TakeFullRedraw leaves a pending full redraw request for the next frame.
    if (!ctx.DrawsToWindow() && !frame) return;
    int w = 0, h = 0;
    ctx.OutputSize(w, h);
    // What the frame would draw decides how much of it is drawn: an unchanged frame is
    // neither drawn nor presented, a small change only inside its rectangle.
    state->renderer.Draw(engine, ctx.Transform(), w, h, &state->next);
    // TakeFullRedraw stands first so that its flag is cleared even when HasFrame alone would force
    // the full redraw.
    if (ctx.TakeFullRedraw() || !ctx.HasFrame()) state->damage.Invalidate();
    Damage damage = state->damage.Compare(state->next, w, h);
    state->last = damage.kind;
    // The text cache ages its textures by ended frames, so a frame that is not drawn must end too.
    if (damage.kind == Damage::Kind::None) {
        ctx.texts().EndFrame();
        return;
    }
    const SDL_Rect* region = damage.kind == Damage::Kind::Region ? &damage.region : nullptr;
    SDL_SetRenderTarget(ren, frame);
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    // SDL_RenderClear would wipe the whole target, so a region is blacked out with a fill.
    // Blending is then switched back on, the mode SdlContext::Open sets.
    if (region) {
        SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(ren, region);
        SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderClear(ren);
    }
    state->renderer.Draw(engine, ctx.Transform(), w, h, nullptr, region);
    state->damage.Commit(state->next, w, h);
    // The whole texture is copied even after a region redraw, since the back buffer does not keep
    // the previous frame.
    if (frame) {
        SDL_SetRenderTarget(ren, nullptr);
        SDL_RenderCopy(ren, frame, nullptr, nullptr);
    }
    SDL_RenderPresent(ren);
    ctx.texts().EndFrame();
    // Records the output size as well: after a resize HasFrame turns false and the next Present
    // redraws everything.
    ctx.MarkPresented();
    ++state->redrawn;
}

int SdlFrontEnd::FramesDrawn() const { return state->redrawn; }

Damage::Kind SdlFrontEnd::LastRedraw() const { return state->last; }

double SdlFrontEnd::WaitNextFrame(engine::Engine& engine) {
    return state->pacer.Wait(engine.screen().TargetFrameRate());
}

double SdlFrontEnd::WaitIdle(engine::Engine& engine, double seconds) {
    // Sleeping is allowed only when the last frame changed nothing and no pictures are pending.
    // With 2 seconds given, a frame of kind None may idle that long, while a Region frame is paced
    // as usual.
    if (seconds <= 0 || state->last != Damage::Kind::None || state->renderer.PicturesPending())
        return WaitNextFrame(engine);
    return state->pacer.Idle(seconds, engine.screen().TargetFrameRate());
}

void SdlFrontEnd::InstallWakeUp(engine::Engine& engine) {
    // An event of our own type: the pump ignores it, but it ends SDL_WaitEventTimeout.
    static const Uint32 wakeEvent = SDL_RegisterEvents(1);
    // The handler captures nothing, so it holds no pointer to this front end. SDL_PushEvent may be
    // called from other threads.
    engine.wakeSignal().SetHandler([] {
        // SDL_RegisterEvents returns this value when no event numbers are left.
        if (wakeEvent == static_cast<Uint32>(-1)) return;
        SDL_Event ev{};
        ev.type = wakeEvent;
        SDL_PushEvent(&ev);
    });
}

bool SdlFrontEnd::Screenshot(const std::string& file) {
    SdlContext& ctx = *state->ctx;
    // Must precede FrameTarget, which after a resize would replace the drawn texture with a new
    // one holding no picture.
    if (!ctx.HasFrame()) return false;
    SDL_Texture* frame = ctx.DrawsToWindow() ? nullptr : ctx.FrameTarget();
    int w = 0, h = 0;
    ctx.OutputSize(w, h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    SDL_Renderer* ren = ctx.renderer();
    SDL_SetRenderTarget(ren, frame);
    bool read = SDL_RenderReadPixels(ren, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    SDL_SetRenderTarget(ren, nullptr);
    bool saved = read && IMG_SavePNG(shot, file.c_str()) == 0;
    if (!saved) engine::Log::Error("Screenshot not written: " + file + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return saved;
}

engine::Vec2 SdlFrontEnd::WindowPoint(engine::Vec2 canvasPoint) const {
    return state->ctx->Transform().ToWindow(canvasPoint);
}

}  // namespace platform
