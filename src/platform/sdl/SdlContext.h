#pragma once
// Window state shared by the front end and the platform services it hands to the engine.
// Held by shared_ptr so that SDL is shut down only after the last user is gone, whichever
// of the engine and the front end is destroyed first.
#include <SDL.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/Platform.h"
#include "platform/sdl/CanvasTransform.h"

namespace platform {

class FontSet;
class SpriteCache;
class TextCache;

// Auto takes the accelerated renderer unless it is itself a software rasteriser (llvmpipe,
// softpipe): drawing in software directly is then cheaper than through an emulated GPU. Which
// it is, casino-gl-probe tells from a process of its own, so that auto costs what its choice
// costs (a GL stack once loaded stays mapped).
enum class RendererChoice { Auto, Software, Accelerated };

class SdlContext {
public:
    // Opens SDL video, the window and its renderer; null with a reason when there is no display.
    static std::shared_ptr<SdlContext> Open(std::string* error, RendererChoice choice = RendererChoice::Auto);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    SDL_Window* window() const { return win; }
    SDL_Renderer* renderer() const { return ren; }
    FontSet& fonts() { return *fontSet; }
    SpriteCache& sprites() { return *spriteCache; }
    TextCache& texts() { return *textCache; }

    // Screen settings (the IScreen state lives here so the renderer and pacing can read it).
    engine::OrientationRule rule = engine::OrientationRule::LandscapeOnly;
    int targetFrameRate = 60;
    bool screenSleep = true;

    // Design canvas size for the current rule and window shape.
    engine::Vec2 CanvasSize() const;
    // Reshapes the window to the rule (portrait tall, landscape wide; free rotation leaves it).
    void ApplyRule();
    void OutputSize(int& w, int& h) const;
    CanvasTransform Transform() const;
    // The canvas point under a mouse position given in window points.
    engine::Vec2 MouseToCanvas(int x, int y) const;

    // The software renderer draws into the window's own surface, which keeps the presented
    // pixels, so the frame is drawn and read back there. Other renderers lose the back buffer
    // on present: they draw into FrameTarget() and copy it to the window.
    bool DrawsToWindow() const { return softwareRenderer; }
    SDL_Texture* FrameTarget();
    // A frame was presented at the current output size.
    bool HasFrame() const;
    void MarkPresented();
    // The window lost what was presented (exposed, resized): the next frame is drawn whole.
    void RequestFullRedraw() { fullRedraw = true; }
    bool TakeFullRedraw() { return std::exchange(fullRedraw, false); }

private:
    SdlContext() = default;
    void FitWindow(engine::Vec2 canvas);

    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
    SDL_Texture* frame = nullptr;
    int frameW = 0, frameH = 0;
    bool framePresented = false;
    bool fullRedraw = true;
    int presentedW = 0, presentedH = 0;
    bool softwareRenderer = false;
    bool ttfStarted = false, imgStarted = false;
    std::unique_ptr<FontSet> fontSet;
    std::unique_ptr<SpriteCache> spriteCache;
    std::unique_ptr<TextCache> textCache;
};

}  // namespace platform
