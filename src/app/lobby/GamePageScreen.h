#pragma once
// What the player sees of an outside game's page before it is shown: a loading screen with
// the page's progress and a close button while it loads, and a message with Retry and Close
// when it cannot be shown (refused, an HTTP error, no answer within the configured bound
// (AppConfig::gamePageTimeoutSeconds), its web process ended, or no web view could start). The page itself is shown only once
// it has loaded, so the player never faces a blank view. The launch manager hands it each
// web view it opens.
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/WebView.h"

class GamePageScreen : public engine::ComponentOf<GamePageScreen> {
public:
    engine::GameObject* LoadingPanel = nullptr;
    engine::Image* LoadingBar = nullptr;  // filled horizontally with the page's progress
    engine::Text* LoadingText = nullptr;
    engine::GameObject* FailurePanel = nullptr;
    engine::Text* FailureText = nullptr;

    struct Hooks {
        std::function<void()> reopen;  // a fresh web view of the same address (the last one is gone)
        std::function<void()> closed;  // the game is left without its view's close handler
    };

    // The page of `view` is loading: the loading screen shows until it has loaded.
    void Watch(engine::WebView& view, Hooks hooks);
    // A panel of this screen is shown (the back key closes the game then).
    bool Busy() const;

    // Bound to the failure message's Retry.
    void Retry();
    // Bound to the loading screen's and the failure message's Close.
    void Close();

private:
    enum class Failure { Load, Ended };
    void Progress(float progress);
    void Loaded();
    void Fail(Failure kind, const std::string& reason);
    void ShowLoading();
    engine::Task TimeOut(int attempt);
    engine::WebView* View() const;

    std::weak_ptr<engine::Component> view;
    Hooks hooks;
    std::string address;
    bool loading = false;
    int attempt = 0;
};
