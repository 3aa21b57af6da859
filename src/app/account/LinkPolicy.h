#pragma once
// Addresses that come from the backend are handed to the system only for the schemes the
// lobby means to open (web pages and the Telegram and Viber apps); anything else, such as
// file:, intent: or javascript:, is logged and dropped.
#include <string>
#include <string_view>

#include "engine/Platform.h"

class LinkPolicy {
public:
    // The scheme before ":" in lower case; empty when the text has none.
    static std::string SchemeOf(std::string_view url);
    static bool Allowed(std::string_view url);
    // Opens an allowed address; false when refused here or by the system.
    static bool Open(engine::ILinkOpener& links, const std::string& url);
};
