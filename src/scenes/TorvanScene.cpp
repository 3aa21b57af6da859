#include "app/shell/Orientation.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace scenes {

// The slot: reels, bets and the game-server controller are built on this canvas.
void BuildTorvan(engine::Engine& e) {
    GameObject* canvas = Root(e, "Canvas");
    canvas->AddComponent<SetLandscape>();
    AddImage(canvas, "bg_slot", {1, 1, 1, 1});
}

}  // namespace scenes
