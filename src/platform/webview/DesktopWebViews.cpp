/*
 * Creates the desktop web views and answers questions about the client's window through the
 * callback it was given. Each view gets its own copy of that callback.
 */
#include "platform/webview/DesktopWebViews.h"

#include <filesystem>

#include "platform/webview/DesktopWebView.h"

namespace platform {

DesktopWebViews::DesktopWebViews(std::string helperProgram, std::function<ClientWindow()> clientWindow)
    : program(std::move(helperProgram)), window(std::move(clientWindow)) {}

// Never returns null when the helper cannot start: the view exists and reports the failure through
// its events.
std::unique_ptr<engine::IPlatformWebView> DesktopWebViews::Create() {
    return std::make_unique<DesktopWebView>(program, window);
}

engine::Vec2 DesktopWebViews::ScreenPixels() const {
    ClientWindow now = window();
    return {static_cast<float>(now.width), static_cast<float>(now.height)};
}

// The link is resolved to the real executable, so the helper is looked for beside that file and
// not in the current directory. The error code keeps a failed lookup from throwing.
std::string DesktopWebViews::DefaultProgram() {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return "casino-webview";
    return (exe.parent_path() / "casino-webview").string();
}

}  // namespace platform
