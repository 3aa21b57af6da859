#pragma once
// Where the client's window is on the desktop, for the web view that covers it.
#include <functional>
#include <memory>

#include "platform/webview/DesktopWebViews.h"

namespace platform {

class SdlContext;

std::function<ClientWindow()> ClientWindowOf(std::shared_ptr<SdlContext> context);

}  // namespace platform
