/*
 * Implements the engine's screen interface as a thin layer over SdlContext, keeping no settings of
 * its own, so a change made here is seen by whoever else reads that context.
 */
#pragma once
// Orientation, canvas size, frame rate and screen sleep of the window.
#include <memory>

#include "engine/Platform.h"

namespace platform {

class SdlContext;

class SdlScreen : public engine::IScreen {
public:
    explicit SdlScreen(std::shared_ptr<SdlContext> context) : ctx(std::move(context)) {}
    void SetOrientationRule(engine::OrientationRule rule) override;
    engine::OrientationRule Rule() const override;
    engine::Vec2 Size() const override;
    float PixelsPerUnit() const override;
    void SetTargetFrameRate(int fps) override;
    int TargetFrameRate() const override;
    void SetScreenSleep(bool allowed) override;
    bool ScreenSleep() const override;

private:
    // Shared ownership keeps the window open while the engine still holds this screen.
    std::shared_ptr<SdlContext> ctx;
};

}  // namespace platform
