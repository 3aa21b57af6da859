#include "app/slot/TorvanLandScape.h"

void TorvanLandScape::Start() {
    // Landscape left and right only, turned to landscape left.
    gameObject()->engine().screen().SetOrientationRule(engine::OrientationRule::LandscapeOnly);
}

void TorvanLandScape::Update() {
    if (gameObject()->engine().input().BackPressed()) MainMenu();
}

void TorvanLandScape::MainMenu() { gameObject()->engine().LoadScene("MainMenu"); }
