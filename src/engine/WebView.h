#pragma once
// An in-app web view on a screen object. It owns one platform view, raises its events on
// the main thread during the object's update, and turns the device back key into a close
// request while it is shown, as a phone's web view does.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/WebViewPlatform.h"

namespace engine {

class WebView : public Component {
public:
    WebView() = default;
    // A copy starts without a page of its own.
    WebView(const WebView& other) : Component(other) {}
    std::shared_ptr<Component> Clone() const override { return std::make_shared<WebView>(*this); }

    Event<float> OnLoadProgress;
    Event<const std::string&> OnPageFinished;
    Event<const std::string&> OnLoadError;
    // The screen changed shape while the view was open.
    Event<> OnOrientationChanged;
    // Answers whether the view may close; on yes it closes and releases its page. Without a
    // handler the view closes.
    std::function<bool()> OnShouldClose;
    // The page's process ended (crashed, killed, or its helper could not start): the view is
    // released. With this handler set it is told instead of the close handler, so the app can
    // say what happened before it leaves the game.
    std::function<void(const std::string& reason)> OnProcessDied;
    // The page asked for an address that is no web page (a phone number, a messenger link):
    // the app decides whether the system opens it. The page stays.
    Event<const std::string&> OnExternalLink;

    void SetFrame(const Rect& frame);
    const Rect& Frame() const { return frame; }
    void Load(const std::string& url);
    const std::string& Url() const { return url; }
    void Show(bool fade, WebViewEdge edge, double duration);
    bool Shown() const { return shown; }
    bool Closed() const { return closed; }
    // A page is loaded or shown: its events come from outside and are polled every frame.
    bool HasPage() const { return view != nullptr; }
    // Asks to close as the user would (the close handler decides).
    void Close() { AskToClose("app"); }
    // The result (or the error, with ok false) reaches `done` on the main thread.
    void EvaluateJavaScript(const std::string& script, std::function<void(bool ok, const std::string&)> done);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Handle(const WebViewEvent& event);
    void AskToClose(const std::string& how);
    void Release();

    std::unique_ptr<IPlatformWebView> view;
    Rect frame;
    std::string url;
    Vec2 screenPixels;
    bool shown = false;
    bool closed = false;
    int nextScriptId = 1;
    std::vector<std::pair<int, std::function<void(bool, const std::string&)>>> pendingScripts;
};

}  // namespace engine
