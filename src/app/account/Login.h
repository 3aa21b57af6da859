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
    // When the account or its balance could not be loaded: a mark beside the balance (what is
    // shown is the last known one), and a notice under the header that says why, with a retry.
    engine::GameObject* StaleMark = nullptr;
    engine::GameObject* AccountNotice = nullptr;
    engine::Text* AccountNoticeText = nullptr;
    engine::Text* RetryText = nullptr;

    enum class Problem { None, NoConnection, TokenRefused, NotRegistered, BadBalance };

    static constexpr double LoadingToHalfSeconds = 1.2;
    static constexpr double LoadingToFullSeconds = 1.7;

    void Start() override;

    // The profile fetch, also the lobby's balance refresh: the caller runs it as a routine
    // on its own screen object (StartRoutine(login->UserData())).
    engine::Task UserData();
    // The update notice's button: opens the stored update address.
    void UpdateLink();
    // The account notice's button: registers again when there is no account yet, then loads
    // the profile. An account that exists is never replaced.
    void RetryAccount();
    Problem CurrentProblem() const { return problem; }

private:
    engine::Task AnimateExistingToken(std::string token);
    engine::Task AnimateGeneratingToken();
    engine::Task GenerateUser();
    engine::Task UserContact();
    engine::Task AnimateLoadingToHalf();
    engine::Task AnimateLoadingToFull();
    engine::Task AnimateBar(float from, float to, double duration);

    engine::Task Retry();
    void ShowProblem(Problem shown);
    void ShowLastKnownBalance();
    void SetBar(float value);
    void ApplyProfile(const std::string& body);
    void ApplyInfos(const std::string& body);
    void ApplyContact(const net::Contact& contact, const std::optional<net::VersionSetting>& version);

    Problem problem = Problem::None;
};
