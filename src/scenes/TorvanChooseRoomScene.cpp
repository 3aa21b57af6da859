#include "app/shell/Orientation.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace scenes {

// Room choice: the rooms and the signed launch are built on this canvas.
void BuildTorvanChooseRoom(engine::Engine& e) {
    GameObject* canvas = Root(e, "Canvas");
    canvas->AddComponent<SetLandscape>();
    AddImage(canvas, "bg_rooms", {1, 1, 1, 1});
    GameObject* back = Node(canvas, "BackButton", {0, 0}, {80, 60}, {120, 80});
    Bind(AddButton(back, "btn_back"), "TorvanRoom.Back", [&e] { e.LoadScene("MainMenu"); });
}

}  // namespace scenes
