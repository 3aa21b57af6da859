#include "app/menu/ProfileIconSelector.h"

#include <string>

#include "app/menu/ProfileAvatar.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
constexpr const char* iconKey = "UserProfileIcon";
}

// No icon is tinted at start: the tint shows a choice made on this screen.
void ProfileIconSelector::Awake() { ShowStoredIcon(); }

void ProfileIconSelector::OnIconClicked(int index) {
    if (index < 0 || index >= static_cast<int>(iconImages.size())) return;
    for (engine::Image* icon : iconImages)
        if (icon) icon->color = normalColor;
    if (iconImages[index]) iconImages[index]->color = selectedColor;
    selectedIndex = index;
    auto& store = gameObject()->engine().settings();
    store.SetInt(iconKey, index);
    store.Flush();
    ShowStoredIcon();
    if (headerAvatar) headerAvatar->ShowStored();
    if (SelectImagePanel) SelectImagePanel->SetActive(false);
    engine::Log::Info("Selected icon index: " + std::to_string(index));
}

// An index the icon set no longer has (a changed set) shows the first icon.
void ProfileIconSelector::ShowStoredIcon() {
    if (!ProfileImage || iconImages.empty()) return;
    int stored = gameObject()->engine().settings().GetInt(iconKey, 0);
    if (stored < 0 || stored >= static_cast<int>(iconImages.size())) stored = 0;
    if (iconImages[stored]) ProfileImage->sprite = iconImages[stored]->sprite;
}
