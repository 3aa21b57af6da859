/*
 * Passes the engine's screen settings through to the shared SdlContext, where the front end reads
 * them, and derives sizes from the window's current state.
 */
#include "platform/sdl/SdlScreen.h"

#include <algorithm>

#include "platform/sdl/SdlContext.h"

namespace platform {

void SdlScreen::SetOrientationRule(engine::OrientationRule rule) {
    // Stored first, because ApplyRule reads it to decide whether the window must be reshaped.
    ctx->rule = rule;
    ctx->ApplyRule();
}

engine::OrientationRule SdlScreen::Rule() const { return ctx->rule; }

engine::Vec2 SdlScreen::Size() const { return ctx->CanvasSize(); }

float SdlScreen::PixelsPerUnit() const {
    int w = 0, h = 0;
    ctx->OutputSize(w, h);
    engine::Vec2 canvas = ctx->CanvasSize();
    // A scale of 1 stands in while either size is empty, so callers never get zero. Otherwise a
    // 1920x1200 output over a 1280x720 canvas gives min(1.5, 1.67) = 1.5.
    if (canvas.x <= 0 || canvas.y <= 0 || w <= 0 || h <= 0) return 1;
    // The canvas is fitted into the output whole (letterboxed), as the renderer draws it.
    return std::min(static_cast<float>(w) / canvas.x, static_cast<float>(h) / canvas.y);
}

void SdlScreen::SetTargetFrameRate(int fps) { ctx->targetFrameRate = fps; }

int SdlScreen::TargetFrameRate() const { return ctx->targetFrameRate; }

void SdlScreen::SetScreenSleep(bool allowed) {
    ctx->screenSleep = allowed;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

bool SdlScreen::ScreenSleep() const { return ctx->screenSleep; }

}  // namespace platform
