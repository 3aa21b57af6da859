/*
 * Hides the win object and clears the reel controller's rolling flag, each only if present.
 */
#include "app/reels/TorvanHelper.h"

#include "app/reels/SlotMachineController.h"

void TorvanHelper::DisableBigWin() {
    if (BigWin) BigWin->SetActive(false);
    if (SlotMachineController::Instance) SlotMachineController::Instance->isRolling = false;
}
