/*
 * Sets the orientation rule once at start, then polls the back key every frame.
 */
#include "app/slot/TorvanLandScape.h"

void TorvanLandScape::Start() {
    // Landscape left and right only, turned to landscape left.
    gameObject()->engine().screen().SetOrientationRule(engine::OrientationRule::LandscapeOnly);
}

void TorvanLandScape::Update() {
    if (!gameObject()->engine().input().BackPressed()) return;
    for (engine::GameObject* overlay : overlays) {
        if (overlay && overlay->activeInHierarchy()) {
            overlay->SetActive(false);
            // One press closes one overlay, the first open one in list order; with two open, the
            // third press leaves.
            return;
        }
    }
    MainMenu();
}

void TorvanLandScape::MainMenu() { gameObject()->engine().LoadScene("MainMenu"); }
