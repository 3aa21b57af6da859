#pragma once
// The launch manager: one live instance across scene loads. It names the bearer token in
// memory that every authorised backend request reads, and opens an outside provider's game
// in the web view over the lobby: free rotation and the app's own sounds muted while the page
// is open, the landscape rule, the sounds and a fresh balance when it closes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/account/AccountToken.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/WebView.h"

class Login;

class APIManager : public engine::ComponentOf<APIManager> {
public:
    static APIManager* Instance;
    // The account's long-lived bearer token of that app; empty until login sets it. Never logged.
    static std::string& Token(engine::Engine& engine) { return engine.Get<AccountToken>().value; }

    // The web view of the last launch; it stays (closed) until the next launch replaces it.
    engine::WebView* webView = nullptr;
    // Found by tag in the loaded scenes; the panels are empty handles when the scene has none.
    engine::Ref LoadingAnimationPanel;
    engine::Ref BadErrorMessagePanel;
    engine::Text* ErrorMessage = nullptr;
    Login* lg = nullptr;
    std::vector<std::weak_ptr<engine::Component>> mutedAudioSources;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The caller runs it on the tapped tile: StartRoutine(APIManager::Instance->LaunchGame(...)).
    engine::Task LaunchGame(std::string gameCode, std::string gameType, std::int32_t productCode, std::string platform);

private:
    void InitUIReferences();
    engine::GameObject* FindInactiveObjectByTag(std::string_view tag) const;
    void HandleError(const std::string& message);
    void EnableRotation();
    void RestoreLandScapeOnly();
    void MuteAllAudioSources();
    void UnmuteAllAudioSources();

    void OpenGame(const std::string& body);
    void MakeWebView(const std::string& address);
    void ShowWhenLoaded(const std::string& address);
    void SubscribeWebView();
    bool OnWebViewShouldClose();
    void FitWebView();
    engine::Task RefreshBalanceAfterGame();
    engine::Task ProfileFetchWithoutScreen();
    bool LoginAlive() const;

    engine::Subscription sceneLoadedListener;
    std::weak_ptr<engine::Component> lgHandle;
    std::weak_ptr<engine::Component> errorMessageHandle;
    engine::Ref webViewObject;
};
