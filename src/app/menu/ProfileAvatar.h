#pragma once
// The lobby header's avatar: the profile icon the player chose ("UserProfileIcon"), from the
// start of the lobby and again at each new choice.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"

class ProfileAvatar : public engine::ComponentOf<ProfileAvatar> {
public:
    engine::Image* image = nullptr;
    // The choosable icons' pictures, in index order.
    std::vector<std::string> sprites;

    void Start() override { ShowStored(); }
    // An index the icon set no longer has shows the first icon, as the profile panel does.
    void ShowStored();
};
