#pragma once
// What the wallet tells the player about a refused request: the backend's errorCode (or the
// HTTP status) decides the message; anything else gets the panel's own generic text.
#include <string_view>

namespace WalletMessages {

// The Unicode Burmese message for a refusal with this errorCode and status.
const char* ForRefusal(std::string_view errorCode, long status, const char* generic);

}  // namespace WalletMessages
