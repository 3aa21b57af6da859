#pragma once
// The desktop web view: each view is a casino-webview helper process (WebKitGTK) whose window
// covers the client's window. The client's window is the "screen": its size in pixels is the
// frame space, and a change of its size is the orientation change desktop has instead of a
// rotation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/WebViewPlatform.h"

namespace platform {

struct ClientWindow {
    int x = 0, y = 0, width = 0, height = 0;  // on the desktop, in pixels
    std::uint64_t x11Window = 0;               // 0 when not on X11
    friend bool operator==(const ClientWindow&, const ClientWindow&) = default;
};

class DesktopWebViews : public engine::IWebViews {
public:
    // `program`: the helper's path; `window`: where the client's window is now.
    DesktopWebViews(std::string program, std::function<ClientWindow()> window);
    std::unique_ptr<engine::IPlatformWebView> Create() override;
    engine::Vec2 ScreenPixels() const override;

    // casino-webview next to the running client.
    static std::string DefaultProgram();

private:
    std::string program;
    std::function<ClientWindow()> window;
};

}  // namespace platform
