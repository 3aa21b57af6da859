#include "scenes/Scenes.h"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
    engine.RegisterScene("MainMenu", BuildMainMenu);
    engine.RegisterScene("TorvanChooseRoom", BuildTorvanChooseRoom);
    engine.RegisterScene("Torvan", BuildTorvan);
}

}  // namespace scenes
