#include "scenes/Scenes.h"

namespace scenes {

void InstallServices(engine::Engine&) {}

void RegisterAll(engine::Engine& engine) {
    engine.RegisterScene("MainMenu", BuildMainMenu);
    engine.RegisterScene("TorvanChooseRoom", BuildTorvanChooseRoom);
    engine.RegisterScene("Torvan", BuildTorvan);
}

}  // namespace scenes
