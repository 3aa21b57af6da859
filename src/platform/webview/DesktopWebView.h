#pragma once
// One page in a casino-webview helper. Commands go out as lines; the helper's lines come back
// as events when the engine drains them. The helper's window follows the client's window.
#include <functional>
#include <string>

#include "engine/WebViewPlatform.h"
#include "platform/webview/DesktopWebViews.h"
#include "platform/webview/HelperProcess.h"

namespace platform {

class DesktopWebView : public engine::IPlatformWebView {
public:
    DesktopWebView(const std::string& program, std::function<ClientWindow()> window);
    ~DesktopWebView() override;

    void SetFrame(const engine::Rect& frame) override;
    void Load(const std::string& url) override;
    void Show(bool fade, engine::WebViewEdge edge, double duration) override;
    void Close() override;
    void Evaluate(int id, const std::string& script) override;
    std::vector<engine::WebViewEvent> TakeEvents() override;

private:
    void SendFrame();
    bool Translate(const std::string& line, engine::WebViewEvent& event) const;

    HelperProcess helper;
    std::function<ClientWindow()> window;
    ClientWindow placedOver;
    engine::Rect frame;
    bool started = false;
    bool closed = false;
    bool reportedEnd = false;
    std::string startError;
};

}  // namespace platform
