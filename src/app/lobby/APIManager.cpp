#include "app/lobby/APIManager.h"

#include <stdexcept>

#include "app/account/BackendCall.h"
#include "app/account/LinkPolicy.h"
#include "app/account/Login.h"
#include "app/lobby/GamePageScreen.h"
#include "app/lobby/GameAddress.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "net/api/CredentialRedactor.h"
#include "net/api/IdempotencyKey.h"
#include "net/json/JsonMapper.h"
#include "net/records/LaunchRecords.h"

namespace {

constexpr const char* launchPath = "api/v1/user/operators/launch-game";
constexpr const char* profilePath = "api/v1/user/auth/me";
constexpr double showSeconds = 0.4;

// Does nothing when the reference no longer yields an object, so callers need not check for a
// missing panel.
void SetShown(const engine::Ref& panel, bool on) {
    if (engine::GameObject* o = panel.get()) o->SetActive(on);
}

// Hides the connecting panel when the launch routine ends in any way, including being stopped
// with its tile: otherwise a tile destroyed before the answer leaves the panel up for ever.
class ConnectingPanelGuard {
public:
    // Keeps its own reference, so the right panel is hidden even if the manager has gone or looked
    // its panels up again meanwhile.
    explicit ConnectingPanelGuard(engine::Ref p) : panel(std::move(p)) {}
    ~ConnectingPanelGuard() { SetShown(panel, false); }
    // Not copyable, as a copy's destructor would hide the panel early.
    ConnectingPanelGuard(const ConnectingPanelGuard&) = delete;
    ConnectingPanelGuard& operator=(const ConnectingPanelGuard&) = delete;

private:
    engine::Ref panel;
};

}  // namespace

APIManager* APIManager::Instance = nullptr;

void APIManager::Awake() {
    // An instance that fails to claim the slot adds no listener, and Start skips the lookup for it
    // too.
    if (!engine::ClaimSingleInstance(Instance, this)) return;
    std::weak_ptr<engine::Component> weakSelf = weak_from_this();
    // Captures a weak pointer, so a scene event arriving after the manager's end finds nothing to
    // call instead of a dangling this.
    sceneLoadedListener = gameObject()->engine().sceneLoaded.AddListener([weakSelf](const std::string&) {
        if (auto self = weakSelf.lock()) static_cast<APIManager*>(self.get())->InitUIReferences();
    });
}

void APIManager::Start() {
    if (Instance == this) InitUIReferences();
}

void APIManager::OnDestroy() {
    sceneLoadedListener.Reset();
    engine::ReleaseSingleInstance(Instance, this);
}

void APIManager::InitUIReferences() {
    LoadingAnimationPanel = engine::Ref(FindInactiveObjectByTag("ConnectingPanel"));
    BadErrorMessagePanel = engine::Ref(FindInactiveObjectByTag("ErrorPanel"));
    engine::GameObject* errorText = FindInactiveObjectByTag("ErrorText");
    ErrorMessage = errorText ? errorText->GetComponent<engine::Text>() : nullptr;
    // Watches the raw pointer beside it: HandleError writes to the label only while this has not
    // expired.
    errorMessageHandle = ErrorMessage ? ErrorMessage->weak_from_this() : std::weak_ptr<engine::Component>();
    // A Login that is still alive is kept; the search runs only when there is none or the old one
    // was destroyed.
    if (LoginAlive()) return;
    auto logins = gameObject()->engine().FindComponents<Login>();
    lg = logins.empty() ? nullptr : logins.front();
    lgHandle = lg ? lg->weak_from_this() : std::weak_ptr<engine::Component>();
    if (!lg)
        engine::Log::Warn("⚠️ UserMenu not found in the scene!");
    else
        engine::Log::Info("✅ UserMenu found and assigned.");
}

bool APIManager::LoginAlive() const {
    auto alive = lgHandle.lock();
    // All three tests are needed: the pointer may be null, the component freed, or its object
    // marked destroyed while still in memory. The lock comes before lg is dereferenced.
    return lg && alive && !lg->gameObject()->IsDestroyed();
}

engine::GameObject* APIManager::FindInactiveObjectByTag(std::string_view tag) const {
    // Goes through all objects because the panels are normally hidden when they are looked up. The
    // first live match wins.
    for (engine::GameObject* o : gameObject()->engine().AllObjects())
        if (o->tag == tag && !o->IsDestroyed()) return o;
    return nullptr;
}

engine::Task APIManager::LaunchGame(std::string gameCode, std::string gameType, std::int32_t productCode,
                                    std::string platform) {
    std::weak_ptr<engine::Component> weakSelf = weak_from_this();
    InitUIReferences();
    SetShown(LoadingAnimationPanel, true);
    ConnectingPanelGuard connecting(LoadingAnimationPanel);

    net::LauchGameReq request{std::move(gameCode), std::move(gameType), productCode, std::move(platform)};
    // The error lines are HandleError's own.
    net::ApiLogStyle style = net::ApiLogStyles::OutsideGameLaunch;
    style.failurePrefix = "";
    // The launch signs a session: one tap, one key.
    auto call = BackendCall::Post(launchPath, net::json::JsonMapper::Write(request), style, {{"Accept", "application/json"}});
    call.WithIdempotencyKey(net::NewIdempotencyKey());
    co_await call.Send(gameObject()->engine());
    if (!weakSelf.lock()) co_return;
    if (!call.Succeeded()) {
        HandleError("Request failed: " + call.Error());
        co_return;
    }
    SetShown(LoadingAnimationPanel, false);
    try {
        OpenGame(call.Body());
    } catch (const std::exception& e) {
        // What was done for the game must not outlive it: the app would stay muted or rotating.
        RestoreLandScapeOnly();
        UnmuteAllAudioSources();
        HandleError(std::string("Failed to process response: ") + e.what());
    }
}

// Steps c to k of a launch whose answer arrived; throws with the reason on any failure.
void APIManager::OpenGame(const std::string& body) {
    auto& eng = gameObject()->engine();
    eng.screen().SetTargetFrameRate(60);
    auto res = net::json::JsonMapper::ReadOrThrow<net::LauchGameRes>(std::string_view(body));
    std::string address = res.data.value_or("");
    std::string refusal = GameAddress::Refusal(address);
    if (!refusal.empty()) throw std::runtime_error(refusal);
    if (!eng.webViews()) throw std::runtime_error("no web view on this device");

    EnableRotation();
    MakeWebView(address);
    MuteAllAudioSources();
    ShowWhenLoaded(address);
}

void APIManager::MakeWebView(const std::string& address) {
    auto& eng = gameObject()->engine();
    if (engine::GameObject* old = webViewObject.get()) eng.Destroy(old);
    engine::GameObject* holder = eng.CreateObject("WebView");
    holder->automationIds.push_back("APIManager.webView");
    webView = holder->AddComponent<engine::WebView>();
    webViewObject = engine::Ref(holder);
    FitWebView();
    SubscribeWebView();
    webView->Load(address);
}

// The scene's game page screen covers the lobby until the page has loaded and says what went
// wrong when it cannot; without one the view shows at once.
void APIManager::ShowWhenLoaded(const std::string& address) {
    auto screens = gameObject()->engine().FindComponents<GamePageScreen>();
    if (screens.empty()) {
        webView->Show(false, engine::WebViewEdge::None, showSeconds);
        return;
    }
    std::weak_ptr<engine::Component> weakSelf = weak_from_this();
    GamePageScreen::Hooks hooks;
    hooks.reopen = [weakSelf, address] {
        auto self = weakSelf.lock();
        if (!self) return;
        auto* manager = static_cast<APIManager*>(self.get());
        manager->MakeWebView(address);
        manager->ShowWhenLoaded(address);
    };
    hooks.closed = [weakSelf] {
        if (auto self = weakSelf.lock()) static_cast<APIManager*>(self.get())->OnWebViewShouldClose();
    };
    screens.front()->Watch(*webView, std::move(hooks));
}

void APIManager::SubscribeWebView() {
    std::weak_ptr<engine::Component> weakSelf = weak_from_this();
    webView->Keep(webView->OnOrientationChanged.AddListener([weakSelf] {
        if (auto self = weakSelf.lock()) static_cast<APIManager*>(self.get())->FitWebView();
    }));
    // A phone number or a messenger link from the page: the system opens it if the lobby's
    // link rules allow its scheme; the game stays open either way.
    webView->Keep(webView->OnExternalLink.AddListener([weakSelf](const std::string& url) {
        auto self = weakSelf.lock();
        if (!self) return;
        engine::ILinkOpener& links = static_cast<APIManager*>(self.get())->gameObject()->engine().links();
        if (!LinkPolicy::Open(links, url))
            engine::Log::Warn("Game page link not opened: " + engine::Log::Outside(net::RedactCredentials(url)));
        else
            engine::Log::Info("Game page link opened outside the app: " + LinkPolicy::SchemeOf(url) + ":");
    }));
    webView->OnShouldClose = [weakSelf] {
        auto self = weakSelf.lock();
        return !self || static_cast<APIManager*>(self.get())->OnWebViewShouldClose();
    };
}

void APIManager::FitWebView() {
    // A rotation event can come when the web view's object no longer exists; then there is nothing
    // to fit.
    if (!webViewObject.get() || !webView) return;
    engine::Vec2 pixels = gameObject()->engine().webViews()->ScreenPixels();
    webView->SetFrame({0, 0, pixels.x, pixels.y});
}

bool APIManager::OnWebViewShouldClose() {
    RestoreLandScapeOnly();
    UnmuteAllAudioSources();
    if (LoginAlive())
        StartRoutine(RefreshBalanceAfterGame());
    else
        StartRoutine(ProfileFetchWithoutScreen());
    return true;
}

// The game may have moved the balance: a refresh that finds no connection is asked again a
// few times, further apart each time, while the header marks the balance it shows as old.
engine::Task APIManager::RefreshBalanceAfterGame() {
    double pause = 1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (attempt > 0) {
            co_await engine::WaitForSeconds(pause);
            pause *= 2;
        }
        if (!LoginAlive()) co_return;
        co_await lg->UserData();
        // Only a missing connection may mend itself; a refused token waits for the player's retry.
        if (!LoginAlive() || lg->CurrentProblem() != Login::Problem::NoConnection) co_return;
    }
}

// The balance refresh with no lobby to show it in: the answer is logged and nothing is stored.
engine::Task APIManager::ProfileFetchWithoutScreen() {
    auto call = BackendCall::Fetch(profilePath, net::ApiLogStyles::ProfileFetch);
    co_await call.Send(gameObject()->engine());
    if (!call.Succeeded()) co_return;
    call.LogParseFailure("no Login in the scene to update");
}

void APIManager::HandleError(const std::string& message) {
    // Transport and parser texts may quote the answer, which may carry credentials.
    engine::Log::Error("❌ " + engine::Log::Outside(BackendCall::Redacted(gameObject()->engine(), message), engine::Log::kMessageLimit));
    SetShown(LoadingAnimationPanel, false);
    SetShown(BadErrorMessagePanel, true);
    if (ErrorMessage && !errorMessageHandle.expired()) ErrorMessage->text = "Error: Try Again";
}

void APIManager::EnableRotation() {
    gameObject()->engine().screen().SetOrientationRule(engine::OrientationRule::FreeRotation);
}

void APIManager::RestoreLandScapeOnly() {
    gameObject()->engine().screen().SetOrientationRule(engine::OrientationRule::LandscapeOnly);
}

void APIManager::MuteAllAudioSources() {
    mutedAudioSources.clear();
    for (engine::AudioSource* source : gameObject()->engine().audioSources()) {
        // Remembers just the sources it mutes. Of three active ones with volumes 1, 0 and 0.5, the
        // first and third are muted and listed, and the second is left alone.
        if (!source->enabled() || !source->IsActiveAndEnabled() || source->volume() <= 0) continue;
        mutedAudioSources.push_back(source->weak_from_this());
        source->SetMute(true);
    }
    engine::Log::Info("🔇 Muted " + std::to_string(mutedAudioSources.size()) + " audio sources.");
}

void APIManager::UnmuteAllAudioSources() {
    // Sources destroyed while the game was open fail the lock and are skipped.
    for (auto& handle : mutedAudioSources)
        if (auto source = handle.lock()) static_cast<engine::AudioSource*>(source.get())->SetMute(false);
    // Emptied so that a second call, such as a close after a failed launch, does not touch them
    // again.
    mutedAudioSources.clear();
    engine::Log::Info("🔊 Audio sources unmuted.");
}
