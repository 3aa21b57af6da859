#pragma once
// What the engine needs from the device's in-app web view. The page runs outside the app
// (in another process on the desktop, as a phone's web view does); the engine's WebView
// component drives one of these on the main thread and drains its events once per frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Where a transition slides in from; None for no slide.
enum class WebViewEdge { None, Top, Left, Bottom, Right };

struct WebViewEvent {
    enum class Kind {
        LoadProgress,  // progress in 0..1
        PageFinished,  // text: the address loaded
        LoadFailed,    // text: the reason
        CloseRequest,  // the user or the page asked to leave (text: how)
        ScriptResult,  // id, ok, text: the result or the error
        ProcessDied,   // text: what the platform reported; the view is gone
        OpenExternal   // text: an address the page asked for that is no web page (tel:, tg:, ...)
    };
    Kind kind = Kind::LoadProgress;
    std::string text;
    double progress = 0;
    int id = 0;
    bool ok = false;
};

class IPlatformWebView {
public:
    virtual ~IPlatformWebView() = default;
    // In screen pixels, origin at the top-left corner of the app's screen.
    virtual void SetFrame(const Rect& frame) = 0;
    virtual void Load(const std::string& url) = 0;
    virtual void Show(bool fade, WebViewEdge edge, double duration) = 0;
    // Closes the page and releases what the platform holds for it.
    virtual void Close() = 0;
    // Runs JavaScript in the page; the answer comes back as a ScriptResult event with this id.
    virtual void Evaluate(int id, const std::string& script) = 0;
    // Events since the last call, in the order they happened.
    virtual std::vector<WebViewEvent> TakeEvents() = 0;
};

class IWebViews {
public:
    virtual ~IWebViews() = default;
    virtual std::unique_ptr<IPlatformWebView> Create() = 0;
    // The screen in pixels, the space web view frames are given in. A change of shape is a
    // change of orientation.
    virtual Vec2 ScreenPixels() const = 0;
};

}  // namespace engine
