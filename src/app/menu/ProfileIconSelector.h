#pragma once
// The profile picture and its chooser. The chosen icon's index is remembered in the
// settings store under "UserProfileIcon".
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"

class ProfileAvatar;

class ProfileIconSelector : public engine::ComponentOf<ProfileIconSelector> {
public:
    engine::Image* ProfileImage = nullptr;
    std::vector<engine::Image*> iconImages;
    engine::Color selectedColor{0, 0, 1, 1};
    engine::Color normalColor{1, 1, 1, 1};
    engine::GameObject* SelectImagePanel = nullptr;
    int selectedIndex = -1;
    // The lobby header's avatar, which follows the choice.
    ProfileAvatar* headerAvatar = nullptr;

    void Awake() override;
    void OnIconClicked(int index);

private:
    void ShowStoredIcon();
};
