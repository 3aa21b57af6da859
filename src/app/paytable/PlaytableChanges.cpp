/*
 * The flag says which page comes next, so it is flipped after both pages are set.
 */
#include "app/paytable/PlaytableChanges.h"

void PlaytableChanges::ChangeImages() {
    if (PlayTable) PlayTable->SetActive(changes);
    if (FreeGames) FreeGames->SetActive(!changes);
    changes = !changes;
}
