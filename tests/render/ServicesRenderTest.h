#pragma once
// A real window whose client runs against the local services: the services start on the
// test's own directory, and each Start() is a start of the whole app on its data folder with
// the generated art, entering the lobby scene.
#include <memory>

#include "RenderFixture.h"
#include "app/shell/GlobalValueManager.h"
#include "scenes/Scenes.h"
#include "services/CasinoServices.h"
#include "support/AppTest.h"

class ServicesRenderTest : public RenderTest {
protected:
    explicit ServicesRenderTest(bool devControls) : devControls(devControls) {}

    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        svc = support::StartLocalServices(dir / "services", {.devControls = devControls, .secretPerDataDir = true});
        ASSERT_NE(svc, nullptr);
        GlobalValueManager::apiUrl = svc->BackendUrl();
        Start();
    }
    void TearDown() override {
        if (eng) eng.reset();
        if (svc) svc->Stop();
        RenderTest::TearDown();
    }
    // A start of the client on this data directory, with the generated art.
    void Start() {
        eng.reset();
        eng = std::make_unique<engine::Engine>(front->MakePlatform(), (dir / "data").string());
        eng->assets().Load(CASINO_BIN_DIR "/../assets");
        Configure();
        scenes::InstallServices(*eng);
        scenes::RegisterAll(*eng);
        eng->LoadScene("MainMenu");
    }
    // What a test sets on the new engine before the app's services are installed.
    virtual void Configure() {}

    std::unique_ptr<services::CasinoServices> svc;

private:
    bool devControls;
};
