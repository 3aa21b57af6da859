#pragma once
// A real window whose client runs against the local services: the headless app's services
// start on the test's own directory, and each Start() is a start of the whole app on its data
// folder, on the window's platform, with the generated art, entering the lobby scene.
#include "RenderFixture.h"
#include "scenes/Scenes.h"
#include "support/HeadlessApp.h"

class ServicesRenderTest : public RenderTestOn<support::HeadlessApp> {
protected:
    explicit ServicesRenderTest(bool devControls) : devControls(devControls) {}

    void SetUp() override {
        RenderTestOn::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(StartServices({.devControls = devControls, .secretPerDataDir = true}));
        Start();
    }
    // A start of the client on this data directory, with the generated art.
    void Start() {
        StartClient("", front->MakePlatform());
        eng->assets().Load(CASINO_BIN_DIR "/../assets");
        scenes::InstallServices(*eng);
        eng->LoadScene("MainMenu");
    }
private:
    bool devControls;
};
