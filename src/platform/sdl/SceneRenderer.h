#pragma once
// Draws the scene graph: roots in order, shown objects in child order, each object's image,
// control and label, with clip regions for objects that clip their children. Open drop-down
// lists are drawn last, over everything, as a pop-up list is.
#include <vector>

#include "engine/Engine.h"
#include "engine/ScrollView.h"
#include "engine/Ui.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/PictureTextures.h"
#include "platform/sdl/SpriteCache.h"

namespace platform {

class SdlContext;

struct OpenList {
    engine::Ref owner;
    engine::Rect rows;  // canvas
    std::size_t count = 0;
};

class SceneRenderer {
public:
    explicit SceneRenderer(SdlContext& context);
    // Draws into the current render target, of outputW x outputH pixels; with record, notes
    // the draws instead; with region, draws only inside it (Painter::Begin).
    void Draw(engine::Engine& engine, const CanvasTransform& transform, int outputW, int outputH,
              DrawOps* record = nullptr, const SDL_Rect* region = nullptr);
    // The drop-down lists open in the last drawn frame, so that a click can pick an option.
    const std::vector<OpenList>& OpenLists() const { return lists; }
    // Draws of the last frame left out because nothing of them could show.
    int Culled() const { return painter.Culled(); }
    // A picture of the last frame still waits for its texture (the upload budget was spent).
    bool PicturesPending() const { return pictures.Pending(); }

private:
    void DrawObject(Painter& p, engine::GameObject& object, float parentScale);
    // A scroll view's content: children wholly outside the view are left out, subtree and all.
    void DrawContent(Painter& p, engine::GameObject& content, const engine::ScrollView& view, float parentScale);
    void DrawComponents(Painter& p, engine::GameObject& object, const Placement& at, float scale);
    void DrawPicture(Painter& p, const engine::Image& image, const SpriteTexture& sprite, const Placement& at,
                     float fill);
    void DrawLists(Painter& p);

    SdlContext& ctx;
    Painter painter;
    PictureTextures pictures;
    engine::Engine* eng = nullptr;
    std::vector<OpenList> lists;
    bool recorded = false;  // the last pass only noted its draws: the drawing pass follows
};

}  // namespace platform
