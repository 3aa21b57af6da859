/*
 * Turns the stored icon index into a picture name, changing nothing while the image or the list is
 * missing.
 */
#include "app/menu/ProfileAvatar.h"

#include "engine/SettingsStore.h"

void ProfileAvatar::ShowStored() {
    if (!image || sprites.empty()) return;
    int stored = gameObject()->engine().settings().GetInt("UserProfileIcon", 0);
    if (stored < 0 || stored >= static_cast<int>(sprites.size())) stored = 0;
    image->sprite = sprites[static_cast<std::size_t>(stored)];
}
