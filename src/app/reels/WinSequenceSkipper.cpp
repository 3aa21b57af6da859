/*
 * Raises the shared skip flag on any press of button 0.
 */
#include "app/reels/WinSequenceSkipper.h"

#include "engine/Engine.h"

bool WinSequenceSkipper::SkipRequested = false;

void WinSequenceSkipper::Update() {
    if (gameObject()->engine().input().GetMouseButtonDown(0)) SkipRequested = true;
}
