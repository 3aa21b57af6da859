#pragma once
// The lobby's login overlay. Each start of the lobby makes sure the app holds an account
// token (registering an anonymous account on the very first start), loads the profile and
// the lobby infos, fills the loading bar, and then uncovers the lobby screen.
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "net/records/BackendRecords.h"

class Login : public engine::ComponentOf<Login> {
public:
    // Wired by the scene.
    engine::GameObject* LoginPage = nullptr;
    engine::GameObject* MainMenuScreen = nullptr;
    engine::Text* Amount = nullptr;
    engine::Text* CurrentBalance = nullptr;
    engine::Text* BannerText = nullptr;
    engine::Slider* LoadingBar = nullptr;
    engine::GameObject* UpdateGame = nullptr;
    engine::Text* UpdateMessages = nullptr;

    static constexpr double LoadingToHalfSeconds = 1.2;
    static constexpr double LoadingToFullSeconds = 1.7;

    void Start() override;

    // The profile fetch, also the lobby's balance refresh: the caller runs it as a routine
    // on its own screen object (StartRoutine(login->UserData())).
    engine::Task UserData();
    // The update notice's button: opens the stored update address.
    void UpdateLink();

private:
    engine::Task AnimateExistingToken(std::string token);
    engine::Task AnimateGeneratingToken();
    engine::Task GenerateUser();
    engine::Task UserContact();
    engine::Task AnimateLoadingToHalf();
    engine::Task AnimateLoadingToFull();
    engine::Task AnimateBar(float from, float to, double duration);

    void SetBar(float value);
    void ApplyProfile(const std::string& body);
    void ApplyInfos(const std::string& body);
    void ApplyContact(const net::Contact& contact, const std::optional<net::VersionSetting>& version);
};
