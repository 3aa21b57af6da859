/*
 * Sets the scale anew each frame; a tile without a button stays at 1.
 */
#include "app/lobby/TilePress.h"

#include "engine/Ui.h"

void TilePress::Update() {
    auto* button = gameObject()->GetComponent<engine::Button>();
    gameObject()->rect.SetUniformScale(button && button->Pressed() ? pressedScale : 1.0f);
}
