/*
 * Hands the scene builders to the engine under their names, and installs the backend HTTP client
 * with default options taken from AppConfig.
 */
#include "scenes/Scenes.h"

#include "app/account/BackendHttp.h"
#include "app/shell/AppConfig.h"

namespace scenes {

void InstallServices(engine::Engine& engine) {
    InstallBackendHttp(engine, BackendHttp::DefaultOptions(engine.Get<AppConfig>()));
}

void RegisterAll(engine::Engine& engine) {
    engine.RegisterScene("MainMenu", BuildMainMenu);
    engine.RegisterScene("TorvanChooseRoom", BuildTorvanChooseRoom);
    engine.RegisterScene("Torvan", BuildTorvan);
}

}  // namespace scenes
