#pragma once
// The loop's view of a front end: the window one draws and reads the device; the headless
// one does neither. main() drives it: PumpEvents -> Engine::Frame -> Present -> WaitNextFrame.
#include <string>

namespace engine {

class Engine;

class IFrontEnd {
public:
    virtual ~IFrontEnd() = default;
    // Feeds input into the engine; false when the user closed the app.
    virtual bool PumpEvents(Engine& engine) = 0;
    // Draws the scene graph of the frame just run.
    virtual void Present(Engine& engine) = 0;
    // Sleeps until the next frame is due (the target frame rate, by waiting, never spinning)
    // and returns the frame time to run.
    virtual double WaitNextFrame(Engine& engine) = 0;
    // Writes a PNG of the last presented frame; false when there is no picture (headless).
    virtual bool Screenshot(const std::string& file) = 0;
};

}  // namespace engine
