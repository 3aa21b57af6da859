#pragma once
// The desktop front end: an SDL2 window that draws the scene graph, reads mouse and keys,
// plays sound and offers clipboard and links. main() picks it unless --headless is given.
#include <memory>
#include <string>

#include "engine/FrontEnd.h"
#include "engine/Math.h"
#include "engine/Platform.h"
#include "platform/sdl/DamageTracker.h"
#include "platform/sdl/SdlContext.h"

namespace platform {

class SdlFrontEnd : public engine::IFrontEnd {
public:
    // Null, with the reason in *error, when no window can be opened (no display).
    static std::unique_ptr<SdlFrontEnd> Create(std::string* error, RendererChoice choice = RendererChoice::Auto);
    ~SdlFrontEnd() override;
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // The window's screen, audio, clipboard, links and text measure, for the engine. They share
    // the window with this front end and keep it alive as long as they live.
    engine::Platform MakePlatform();

    bool PumpEvents(engine::Engine& engine) override;
    void Present(engine::Engine& engine) override;
    double WaitNextFrame(engine::Engine& engine) override;
    // After a frame that drew nothing: sleeps up to `seconds` for an event or a wake-up (see
    // InstallWakeUp), then returns the frame time to run. A frame that drew paces as usual.
    double WaitIdle(engine::Engine& engine, double seconds);
    // Lets the engine's wake signal (other threads' results) end the idle sleep.
    void InstallWakeUp(engine::Engine& engine);
    bool Screenshot(const std::string& file) override;
    // Frames drawn and presented so far; a frame that changed nothing visible is neither.
    int FramesDrawn() const;
    // How much of the window the last frame redrew.
    Damage::Kind LastRedraw() const;

    // Where a canvas point lands in the window's pixels (and in screenshots).
    engine::Vec2 WindowPoint(engine::Vec2 canvasPoint) const;

private:
    struct State;
    explicit SdlFrontEnd(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

}  // namespace platform
