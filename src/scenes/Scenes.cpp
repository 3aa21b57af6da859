#include "scenes/Scenes.h"

#include "app/account/BackendHttp.h"

namespace scenes {

void InstallServices(engine::Engine& engine) { InstallBackendHttp(engine, BackendHttp::DefaultOptions()); }

void RegisterAll(engine::Engine& engine) {
    engine.RegisterScene("MainMenu", BuildMainMenu);
    engine.RegisterScene("TorvanChooseRoom", BuildTorvanChooseRoom);
    engine.RegisterScene("Torvan", BuildTorvan);
}

}  // namespace scenes
