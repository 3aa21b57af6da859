#include "app/shell/AppManager.h"
#include "app/shell/MainPage.h"
#include "app/shell/Orientation.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildMainMenu(engine::Engine& e) {
    Root(e, "AppManager")->AddComponent<AppManager>();

    GameObject* canvas = Root(e, "Canvas");
    canvas->AddComponent<SetLandscape>();
    AddImage(canvas, "bg_lobby", {1, 1, 1, 1});

    auto* page = canvas->AddComponent<MainPage>();
    GameObject* slotEntry = Node(canvas, "TorvanButton", {0.5f, 0.5f}, {0, 0}, {320, 160});
    Bind(AddButton(slotEntry, "btn_torvan_entry", "Torvan"), "MainPage.LoadtorvanChoose",
         [page] { page->LoadtorvanChoose(); });
}

}  // namespace scenes
