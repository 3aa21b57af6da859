#pragma once
// Window events into the engine: the left mouse button is the touch, Escape, Backspace
// (outside a text field) and the Android back key are the device back key, typed text goes
// into the focused field, and minimising or backgrounding pauses the app.
#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Ui.h"

namespace platform {

class SdlContext;
class SceneRenderer;

class EventPump {
public:
    EventPump(SdlContext& context, const SceneRenderer& renderer) : ctx(context), scene(renderer) {}
    // false when the user closed the window.
    bool Pump(engine::Engine& engine);

private:
    void MouseDown(engine::Engine& engine, engine::Vec2 at);
    void MouseUp(engine::Engine& engine, engine::Vec2 at);
    bool PickOption(engine::Vec2 at);
    void Key(engine::Engine& engine, const SDL_KeyboardEvent& key);
    void Type(engine::InputField& field, const std::string& text);
    void Window(engine::Engine& engine, const SDL_WindowEvent& window);
    void SetPaused(engine::Engine& engine, bool on);
    static engine::InputField* Focused(engine::Engine& engine);

    SdlContext& ctx;
    const SceneRenderer& scene;
    bool paused = false;
    bool swallowUp = false;  // the press went to a pop-up list, not to the scene
};

}  // namespace platform
