/*
 * Passes the engine's screen settings on to the shared SdlContext, which stores them, so the front
 * end and the canvas calculation see the same values.
 */
#include "platform/sdl/SdlScreen.h"

#include "platform/sdl/SdlContext.h"

namespace platform {

void SdlScreen::SetOrientationRule(engine::OrientationRule rule) {
    // Stored first, because ApplyRule reads the rule from the context to decide whether the window
    // must be reshaped.
    ctx->rule = rule;
    ctx->ApplyRule();
}

engine::OrientationRule SdlScreen::Rule() const { return ctx->rule; }

engine::Vec2 SdlScreen::Size() const { return ctx->CanvasSize(); }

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
