#include "app/slot/HoldToggleMobile.h"

#include "app/reels/SlotUi.h"
#include "app/slot/WebSocketManager.h"
#include "engine/Log.h"

void HoldToggleMobile::OnPointerDown() {
    isHolding = true;
    pressDown = true;
    timer = 0;
    openedByThisPress = false;
}

void HoldToggleMobile::OnPointerUp() {
    isHolding = false;
    pressDown = false;
    timer = 0;
}

void HoldToggleMobile::Update() {
    // The backdrop follows the list, however the list was opened or closed.
    const bool backdrop = SpinList && SpinList->activeSelf() && !pressDown;
    if (SpinListBackdrop && SpinListBackdrop->activeSelf() != backdrop) SpinListBackdrop->SetActive(backdrop);
    if (!isHolding) return;
    timer += static_cast<float>(gameObject()->engine().clock().deltaTime);
    if (timer < holdTime) return;
    auto* manager = WebSocketManager::Instance;
    if (manager && !manager->CanChangeBet()) {
        // Again every frame while the press lasts.
        engine::Log::Warn("Can not change");
        return;
    }
    isHolding = false;
    openedByThisPress = true;
    slotui::SetShown(SpinList, true);
}

void HoldToggleMobile::CloseSpinList() {
    slotui::SetShown(SpinList, false);
    slotui::SetShown(SpinListBackdrop, false);
}

bool HoldToggleMobile::TakeListOpening() {
    bool opened = openedByThisPress;
    openedByThisPress = false;
    return opened;
}
